// How one fighter looks: the colours, hair, outfit, face and marks that the
// figure painter turns into a bust, and the emblem behind it. One record per
// fighter keeps every picture of that fighter (portrait, poster, cards) alike.
#pragma once

#include <string>

#include "engine/base/Color.h"

enum class HairStyle {
    NONE,
    SPIKY_CROWN,   // tall spikes swept up and back
    SWEPT_HORNS,   // slicked back with two horn-like tufts
    MESSY_SHORT,   // short and tousled
    WILD_FLAME,    // a tall flame of spikes
    BOB,           // a rounded bob cut at the jaw
    SIDE_PART,     // neat, parted and combed
    TOPKNOT,       // tied high, long bangs framing the face
    BUZZ,          // cropped close
    PONYTAIL,      // swept fringe and a long tail over one shoulder
    SHORT_CROP,    // short with a few strands on the brow
    CURTAIN,       // parted in the middle, long front curtains
    CURLY,         // a mass of curls
    SOFT_SPIKES,   // soft spikes with long bangs
    POMPADOUR,     // a tall front roll
    LONG_FLOWING,  // long hair down the back
    SIDE_SWEEP,    // a long fringe swept across, short at the back, a little tail
    MOHAWK,        // shaved sides, a crest down the middle
};

enum class FaceMark {
    NONE,
    TEMPLE_CHEVRONS,  // angular marks at the temples
    VEINS,            // branching lines down one side of the face
    MOUTH_SIGILS,     // small seals at the corners of the mouth
    SCAR,
};

enum class OutfitStyle {
    HIGH_COLLAR,
    ROBE,
    HOODIE,
    UNIFORM,
    JACKET,
    SUIT,
    OPEN_SHIRT,
    TIGHT_SHIRT,
    CLOAK,
    STONE,  // bare shoulders of pale stone with gold bands
    FUR,
    DRESS,
    VEST,   // a sharp waistcoat over a loud shirt
    APRON,  // a work apron with straps over a shirt
    ARMOR,  // leather armour with shoulder guards
};

enum class Expression { CALM, FIERCE, SMIRK, STERN, GENTLE, GRIN };

// The build of a face, so no two fighters share one: the line of the jaw, the
// cut of the eyes and brows, the nose, and how far the head is turned.
enum class JawShape {
    OVAL,    // even and smooth
    SLIM,    // a narrow V to a fine chin
    ROUND,   // full cheeks, soft chin
    SQUARE,  // a hard angle under the ear and a flat chin
    LONG,    // a long lower face
    HEART,   // wide cheekbones over a small pointed chin
    HEAVY,   // broad and massive
};

enum class EyeShape {
    ALMOND,  // even, slightly lifted
    ROUND,   // large and open
    SHARP,   // narrow, the outer corner swept up
    DROOPY,  // the outer corner falling, heavy lid
    NARROW,  // a thin slit
    HOODED,  // a lid fold over the iris
};

enum class BrowShape { STRAIGHT, ARCHED, ANGLED, THICK, SOFT, THIN };

enum class NoseShape { SMALL, STRAIGHT, BROAD, HOOKED, BUTTON };

struct FaceShape {
    JawShape jaw = JawShape::OVAL;
    EyeShape eyes = EyeShape::ALMOND;
    BrowShape brows = BrowShape::STRAIGHT;
    NoseShape nose = NoseShape::SMALL;
    // Three-quarter turn from -1 to 1: below 0 the face looks toward the
    // picture's left, above 0 toward its right.
    double turn = 0.0;
    double eye_size = 1.0;
    double eye_gap = 1.0;
    double eye_tilt = 0.0;   // head units the outer corners rise (falls when negative)
    double brow_lift = 0.0;  // head units the brows sit higher
    double mouth_width = 1.0;
    bool lashes = false;       // lashes at the outer corners and a lower lash line
    bool under_eyes = false;   // tired lines under the eyes
    bool cheek_lines = false;  // lines from the nose to the corners of the mouth
    bool freckles = false;
    bool mole = false;  // a beauty mark under the eye on the shadow side
    bool fangs = false;
    bool cleft_chin = false;
    bool blush = true;
};

enum class Emblem {
    ORBITS,     // two orbs circling a ring
    CRESCENTS,  // crossed crescent blades
    WHEEL,      // an eight-spoked wheel
    ECHO_FIST,  // a fist with echo rings
    SHADOW_HOUND,
    HAMMER_NAIL,
    RATIO,  // a measuring line marked at seven tenths
    BLOOD_DROP,
    CLAP,  // two palms and swap arrows
    POLEARM,
    INVERTED_BLADE,
    SPEECH,  // sound waves from a sealed mouth
    THREE_CORES,
    SPIRIT_RING,
    SLOTS,  // three reels showing sevens
    GUARDIAN,
};

struct FighterLook {
    std::string id;
    std::string name;  // display name, for lettering
    Color accent;
    Color accent_deep;
    Color skin{0.98f, 0.85f, 0.76f};
    Color skin_shade{0.86f, 0.64f, 0.58f};
    Color hair;
    Color hair_shade;
    Color hair_light;
    Color eye;
    Color outfit;
    Color outfit_shade;
    Color trim;
    Color inner;  // what shows inside the outfit: shirt, lining, collar
    Color mark;   // cheek marks, headband, tie
    HairStyle hair_style = HairStyle::MESSY_SHORT;
    OutfitStyle outfit_style = OutfitStyle::JACKET;
    Expression expression = Expression::CALM;
    FaceShape face;
    Emblem emblem = Emblem::ORBITS;
    double shoulders = 1.0;  // breadth of the build
    double jaw = 1.0;        // above 1 heavier, below 1 finer
    bool feminine = false;
    bool glasses = false;
    bool shades = false;
    bool mouth_cover = false;
    FaceMark face_mark = FaceMark::NONE;
    bool beard = false;
    bool stubble = false;
    bool eyepatch = false;
    bool horns = false;
    bool headband = false;
    bool glow_eyes = false;
    bool masked = false;  // a smooth mask instead of a face
    bool simian = false;  // a gorilla's face
    bool nose_band = false;
};
