/*
 * Maps a fighter id to a finished record of colours, styles and face shape for the painter to draw
 * from. A private builder per fighter fills a default FighterLook and returns it by value; four
 * variants start from another builder's result and overwrite part of it. FighterLooks::of finds
 * the builder in a table of function pointers and runs it, falling back to veyl for an id it
 * doesn't know. A new fighter therefore needs a builder and a table row, plus a roster entry if it
 * should be listed there. The shared data is two constant tables built on first use, so calls may
 * come in any order.
 */
#include "FighterLooks.h"

#include <map>

namespace {
// Gives Color::hex a short local name, so the palettes below read as plain lists. The digits are
// written without a leading hash.
Color hex(const char* h) {
    return Color::hex(h);
}

FighterLook veyl() {
    FighterLook l;
    l.id = "veyl";
    l.name = "维尔";
    // The colours from accent to mark, apart from the two skin tones, have no value of their own
    // in FighterLook. A builder that starts from an empty record has to set each of them: accent,
    // accent_deep, the three hair tones, eye, outfit, outfit_shade, trim, inner and mark.
    l.accent = hex("6bcaff");
    l.accent_deep = hex("1d4f8f");
    l.hair = hex("cfdff2");
    l.hair_shade = hex("6f93c0");
    l.hair_light = hex("8fe6ff");
    l.eye = hex("5fe0ff");
    l.outfit = hex("18223f");
    l.outfit_shade = hex("0c1228");
    // Trim and mark repeat the accent's digits instead of reading l.accent, so recolouring this
    // fighter means changing the same value in three places.
    l.trim = hex("6bcaff");
    l.inner = hex("0e1530");
    l.mark = hex("6bcaff");
    l.hair_style = HairStyle::SIDE_SWEEP;
    l.outfit_style = OutfitStyle::HIGH_COLLAR;
    l.expression = Expression::SMIRK;
    l.emblem = Emblem::ORBITS;
    l.glow_eyes = true;
    l.shoulders = 1.02;
    // Designated initialisers must keep the order in which FaceShape declares its fields, or the
    // code won't compile. Fields left out take the struct's defaults: here eye_gap and mouth_width
    // stay 1.0 and the lashes stay off. Blush is on by default, so a face without it has to say
    // so.
    l.face = {.jaw = JawShape::SLIM,
              .eyes = EyeShape::ALMOND,
              .brows = BrowShape::THIN,
              .nose = NoseShape::STRAIGHT,
              .turn = 0.18,
              .eye_size = 1.08,
              .eye_tilt = 1.0,
              .brow_lift = 2.0,
              .blush = false};
    return l;
}

// Doubles as the starting point of morrak_true_form. A field changed here also changes there
// unless that builder sets it again, as with accent, hair_shade, outfit_style, emblem and
// face_mark.
FighterLook morrak() {
    FighterLook l;
    l.id = "morrak";
    l.name = "莫拉克";
    l.accent = hex("ff597a");
    l.accent_deep = hex("7a1230");
    l.skin = hex("f3d2c4");
    l.skin_shade = hex("c9948e");
    l.hair = hex("1c1320");
    l.hair_shade = hex("0a070d");
    l.hair_light = hex("ff7b95");
    l.eye = hex("ff3d62");
    l.outfit = hex("1b1017");
    l.outfit_shade = hex("0b0609");
    l.trim = hex("d72a4d");
    l.inner = hex("5b0f22");
    l.mark = hex("e2294f");
    l.hair_style = HairStyle::SWEPT_HORNS;
    l.outfit_style = OutfitStyle::ROBE;
    l.expression = Expression::FIERCE;
    l.emblem = Emblem::CRESCENTS;
    l.face_mark = FaceMark::TEMPLE_CHEVRONS;
    l.glow_eyes = true;
    l.shoulders = 1.06;
    // This number is the weight of the jaw, with 1.0 neutral, and is separate from face.jaw, which
    // picks its outline. Here a square jaw is made 5% heavier than neutral.
    l.jaw = 1.05;
    // A negative turn looks toward the picture's left. At -0.18 this face mirrors veyl's 0.18, so
    // the two are turned by equal amounts in opposite directions.
    l.face = {.jaw = JawShape::SQUARE,
              .eyes = EyeShape::SHARP,
              .brows = BrowShape::ANGLED,
              .nose = NoseShape::STRAIGHT,
              .turn = -0.18,
              .eye_size = 0.95,
              .blush = false};
    return l;
}

// Copies morrak and then overwrites the parts that change. Accents, hair_shade, outfit_shade, the
// robe, the emblem, the temple marks and the glowing eyes carry over untouched.
FighterLook morrak_true_form() {
    FighterLook l = morrak();
    // The copy still holds morrak's id and name, so both must be replaced or the record would pass
    // for the base form.
    l.id = "morrak_true_form";
    l.name = "莫拉克 · 原身";
    l.hair = hex("2a0d17");
    l.hair_light = hex("ff4f6f");
    l.skin = hex("e6b9ad");
    l.skin_shade = hex("a86a6a");
    l.hair_style = HairStyle::WILD_FLAME;
    l.outfit = hex("240b14");
    l.trim = hex("ff3d62");
    l.inner = hex("8c1029");
    l.eye = hex("ff2450");
    l.horns = true;
    l.expression = Expression::GRIN;
    l.mark = hex("ff3d62");
    // Absolute values, not factors on morrak's build: shoulders go from 1.06 to 1.16 and jaw from
    // 1.05 to 1.15.
    l.shoulders = 1.16;
    l.jaw = 1.15;
    // Assigning a whole FaceShape drops morrak's face entirely instead of merging with it.
    // Eye_size isn't listed, so it returns to 1.0 and does not keep morrak's 0.95, and blush has
    // to be switched off again.
    l.face = {.jaw = JawShape::HEAVY,
              .eyes = EyeShape::NARROW,
              .brows = BrowShape::THICK,
              .nose = NoseShape::HOOKED,
              .turn = -0.1,
              .eye_tilt = 4.0,
              .mouth_width = 1.2,
              .cheek_lines = true,
              .fangs = true,
              .blush = false};
    return l;
}

// Sets no FaceShape, so the face keeps its defaults: an oval jaw and a turn of 0, looking straight
// ahead.
FighterLook quorvath() {
    FighterLook l;
    l.id = "quorvath";
    l.name = "奎尔瓦";
    l.accent = hex("e7d58f");
    l.accent_deep = hex("6b5a2a");
    l.skin = hex("e8e2cf");
    l.skin_shade = hex("a8a08a");
    // Hair and hair_shade use the same digits as skin and skin_shade, so the two materials match
    // in tone. Change them in pairs to keep that.
    l.hair = hex("e8e2cf");
    l.hair_shade = hex("a8a08a");
    l.hair_light = hex("fffbe8");
    l.eye = hex("ffd86a");
    l.outfit = hex("d9d2bb");
    l.outfit_shade = hex("8f8770");
    l.trim = hex("d8b45a");
    l.inner = hex("3c3424");
    l.mark = hex("ffcf5a");
    l.hair_style = HairStyle::NONE;
    l.outfit_style = OutfitStyle::STONE;
    l.expression = Expression::STERN;
    l.emblem = Emblem::WHEEL;
    // Selects a smooth mask in place of a face. It is a separate switch from HairStyle::NONE
    // above, and setting one does not imply the other.
    l.masked = true;
    l.shoulders = 1.25;
    l.jaw = 1.2;
    return l;
}

// Skin tones come from the record's defaults. The mark colour repeats the accent and matters here
// because the headband is among the things it colours.
FighterLook dovren() {
    FighterLook l;
    l.id = "dovren";
    l.name = "多伦";
    l.accent = hex("ffab4a");
    l.accent_deep = hex("7c3d0c");
    l.hair = hex("9a5a2e");
    l.hair_shade = hex("5c2f16");
    l.hair_light = hex("f2b27a");
    l.eye = hex("b86a2a");
    l.outfit = hex("c7472f");
    l.outfit_shade = hex("7d2518");
    l.trim = hex("f2e4d0");
    l.inner = hex("2d1a18");
    l.mark = hex("ffab4a");
    l.hair_style = HairStyle::SPIKY_CROWN;
    l.outfit_style = OutfitStyle::JACKET;
    l.expression = Expression::GRIN;
    l.emblem = Emblem::ECHO_FIST;
    l.headband = true;
    // Blush isn't mentioned, so it stays on together with the freckles.
    l.face = {.jaw = JawShape::ROUND,
              .eyes = EyeShape::ROUND,
              .brows = BrowShape::THICK,
              .nose = NoseShape::BUTTON,
              .turn = 0.1,
              .eye_size = 1.02,
              .mouth_width = 1.15,
              .freckles = true};
    return l;
}

// Overrides the lit skin tone but not skin_shade, which stays at the default. A much darker or
// cooler skin would need its own shade to go with it.
FighterLook ilvane() {
    FighterLook l;
    l.id = "ilvane";
    l.name = "伊尔凡";
    l.accent = hex("9a86ff");
    l.accent_deep = hex("2f2178");
    l.skin = hex("f0d3c3");
    l.hair = hex("15131f");
    l.hair_shade = hex("07060c");
    l.hair_light = hex("8c7cff");
    l.eye = hex("4b8a8f");
    l.outfit = hex("1e1a36");
    l.outfit_shade = hex("0e0c1c");
    l.trim = hex("9a86ff");
    l.inner = hex("2c2450");
    l.mark = hex("9a86ff");
    l.hair_style = HairStyle::SHORT_CROP;
    l.outfit_style = OutfitStyle::CLOAK;
    l.expression = Expression::STERN;
    l.emblem = Emblem::SHADOW_HOUND;
    // At -0.22 this is the strongest leftward turn in the set, still under a quarter of the
    // allowed range of -1 to 1.
    l.face = {.jaw = JawShape::LONG,
              .eyes = EyeShape::HOODED,
              .brows = BrowShape::STRAIGHT,
              .nose = NoseShape::STRAIGHT,
              .turn = -0.22,
              .eye_size = 0.95,
              .blush = false};
    return l;
}

// Feminine is a flag of its own and changes no other field. The finer jaw of 0.9 and the lashes
// are therefore set explicitly.
FighterLook kestrin() {
    FighterLook l;
    l.id = "kestrin";
    l.name = "凯丝琳";
    l.accent = hex("ff8f6e");
    l.accent_deep = hex("7a2d22");
    l.hair = hex("5a2a4a");
    l.hair_shade = hex("2e1226");
    l.hair_light = hex("d68ab0");
    l.eye = hex("c0603a");
    l.outfit = hex("e8dccb");
    l.outfit_shade = hex("a8987f");
    l.trim = hex("c9a24a");
    l.inner = hex("6a4a36");
    l.mark = hex("ff8f6e");
    l.hair_style = HairStyle::LONG_FLOWING;
    l.outfit_style = OutfitStyle::APRON;
    l.expression = Expression::SMIRK;
    l.emblem = Emblem::HAMMER_NAIL;
    l.feminine = true;
    l.jaw = 0.9;
    // The rightward counterpart of ilvane's turn, at 0.22. The mole goes under the eye on the
    // shadow side, so where it lands is not chosen here.
    l.face = {.jaw = JawShape::HEART,
              .eyes = EyeShape::SHARP,
              .brows = BrowShape::ARCHED,
              .nose = NoseShape::SMALL,
              .turn = 0.22,
              .eye_size = 1.05,
              .eye_tilt = 2.0,
              .lashes = true,
              .mole = true};
    return l;
}

// Age is built from separate switches: grey hair tones, a beard, tired lines under the eyes and
// lines from nose to mouth. None of them brings in another, so dropping one leaves the rest.
FighterLook holvard() {
    FighterLook l;
    l.id = "holvard";
    l.name = "霍瓦德";
    l.accent = hex("a8c2e6");
    l.accent_deep = hex("2e4466");
    l.hair = hex("8a929e");
    l.hair_shade = hex("4e5560");
    l.hair_light = hex("e2e8f0");
    l.eye = hex("3f6a8f");
    l.outfit = hex("2b3140");
    l.outfit_shade = hex("151923");
    l.trim = hex("5f6a80");
    l.inner = hex("f2f4f8");
    l.mark = hex("7a2a36");
    l.hair_style = HairStyle::SIDE_PART;
    l.outfit_style = OutfitStyle::SUIT;
    l.expression = Expression::STERN;
    l.emblem = Emblem::RATIO;
    l.beard = true;
    l.jaw = 1.08;
    l.shoulders = 1.08;
    // Eye_size scales around 1.0, so 0.88 draws the eyes 12% smaller than neutral, on top of the
    // lid fold that the hooded shape gives.
    l.face = {.jaw = JawShape::LONG,
              .eyes = EyeShape::HOODED,
              .brows = BrowShape::THICK,
              .nose = NoseShape::HOOKED,
              .turn = 0.14,
              .eye_size = 0.88,
              .under_eyes = true,
              .cheek_lines = true,
              .blush = false};
    return l;
}

// The veins are chosen by face_mark, which holds a single value. A fighter can't have veins and a
// scar at once without a change to the enum or the record.
FighterLook brennik() {
    FighterLook l;
    l.id = "brennik";
    l.name = "布伦尼";
    l.accent = hex("e0344c");
    l.accent_deep = hex("5c0a18");
    l.skin = hex("f2dcd2");
    l.skin_shade = hex("c09a96");
    l.hair = hex("1a1418");
    l.hair_shade = hex("080608");
    l.hair_light = hex("8a5a66");
    l.eye = hex("7a1a2a");
    l.outfit = hex("3a1320");
    l.outfit_shade = hex("1c0810");
    l.trim = hex("b5283f");
    l.inner = hex("d8cfc6");
    l.mark = hex("b51f36");
    l.hair_style = HairStyle::TOPKNOT;
    l.outfit_style = OutfitStyle::ROBE;
    l.expression = Expression::CALM;
    l.emblem = Emblem::BLOOD_DROP;
    l.face_mark = FaceMark::VEINS;
    // Eye_size is left at 1.0, so the slit look comes from the NARROW shape alone.
    l.face = {.jaw = JawShape::SLIM,
              .eyes = EyeShape::NARROW,
              .brows = BrowShape::THIN,
              .nose = NoseShape::STRAIGHT,
              .turn = -0.12,
              .under_eyes = true,
              .blush = false};
    return l;
}

// The heaviest jaw in the set at 1.3, paired with shoulders of the same value.
FighterLook garvo() {
    FighterLook l;
    l.id = "garvo";
    l.name = "加尔沃";
    l.accent = hex("93d65c");
    l.accent_deep = hex("2f5a18");
    l.skin = hex("e8bf9e");
    l.skin_shade = hex("b5876a");
    l.hair = hex("2a2118");
    l.hair_shade = hex("120d08");
    l.hair_light = hex("6a5a44");
    l.eye = hex("5a3a1a");
    l.outfit = hex("2f4a2a");
    l.outfit_shade = hex("172615");
    l.trim = hex("5c7a3c");
    // The same digits as skin, so what shows inside the open shirt has the colour of bare skin. If
    // the skin changes, this has to follow.
    l.inner = hex("e8bf9e");
    l.mark = hex("93d65c");
    l.hair_style = HairStyle::MOHAWK;
    l.stubble = true;
    l.outfit_style = OutfitStyle::OPEN_SHIRT;
    l.expression = Expression::GRIN;
    l.emblem = Emblem::CLAP;
    l.shoulders = 1.3;
    l.jaw = 1.3;
    // Turn is left out and stays 0, so this face looks straight ahead.
    l.face = {.jaw = JawShape::HEAVY,
              .eyes = EyeShape::ALMOND,
              .brows = BrowShape::THICK,
              .nose = NoseShape::BROAD,
              .eye_size = 0.82,
              .mouth_width = 1.3,
              .blush = false};
    return l;
}

// Skin tones stay at the defaults, and the finer jaw of 0.88 combines with the narrow V of the
// SLIM outline.
FighterLook rennoa() {
    FighterLook l;
    l.id = "rennoa";
    l.name = "伦诺娅";
    l.accent = hex("44d9b8");
    l.accent_deep = hex("0f5a4a");
    l.hair = hex("e8e0d2");
    l.hair_shade = hex("a89c88");
    l.hair_light = hex("ffffff");
    l.eye = hex("2fb08c");
    l.outfit = hex("1d2a2e");
    l.outfit_shade = hex("0d1416");
    l.trim = hex("44d9b8");
    // Equal to outfit_shade, so what shows inside the shirt blends with its shaded side. The two
    // are separate literals and don't follow each other.
    l.inner = hex("0d1416");
    l.mark = hex("8a5a2a");
    l.hair_style = HairStyle::BOB;
    l.outfit_style = OutfitStyle::TIGHT_SHIRT;
    l.expression = Expression::FIERCE;
    l.emblem = Emblem::POLEARM;
    l.feminine = true;
    l.jaw = 0.88;
    // Eye_tilt is a distance in head units, not a factor: 3.0 lifts the outer corners by 3 on a
    // face about 150 wide.
    l.face = {.jaw = JawShape::SLIM,
              .eyes = EyeShape::ALMOND,
              .brows = BrowShape::THIN,
              .nose = NoseShape::SMALL,
              .turn = -0.2,
              .eye_size = 1.12,
              .eye_tilt = 3.0,
              .lashes = true};
    return l;
}

// The eyepatch is a flag beside the face, while the scar takes the single face_mark slot, so both
// can be present together.
FighterLook kadrel() {
    FighterLook l;
    l.id = "kadrel";
    l.name = "卡德雷";
    l.accent = hex("e8dcc0");
    l.accent_deep = hex("4a4436");
    l.skin = hex("eccab2");
    l.skin_shade = hex("b48c76");
    l.hair = hex("c9b48a");
    l.hair_shade = hex("7a6a4a");
    l.hair_light = hex("fff2d0");
    l.eye = hex("6a8a5a");
    l.outfit = hex("2a2420");
    l.outfit_shade = hex("120e0c");
    l.trim = hex("6a5a48");
    l.inner = hex("2a2420");
    l.mark = hex("4a3a2a");
    l.hair_style = HairStyle::MESSY_SHORT;
    l.outfit_style = OutfitStyle::ARMOR;
    l.expression = Expression::SMIRK;
    l.emblem = Emblem::INVERTED_BLADE;
    l.eyepatch = true;
    l.face_mark = FaceMark::SCAR;
    l.stubble = true;
    l.shoulders = 1.22;
    l.jaw = 1.15;
    // The eyes still need a shape with the patch on, since FaceShape describes both with one
    // setting and has no field per side.
    l.face = {.jaw = JawShape::SQUARE,
              .eyes = EyeShape::NARROW,
              .brows = BrowShape::THICK,
              .nose = NoseShape::STRAIGHT,
              .turn = 0.16,
              .cheek_lines = true,
              .cleft_chin = true,
              .blush = false};
    return l;
}

// Sets skin but leaves skin_shade at the default, as ilvane does.
FighterLook wendrik() {
    FighterLook l;
    l.id = "wendrik";
    l.name = "温德里";
    l.accent = hex("c69bff");
    l.accent_deep = hex("4a2680");
    l.skin = hex("f4e2d8");
    l.hair = hex("3a2a5e");
    l.hair_shade = hex("1c1232");
    l.hair_light = hex("b39bff");
    l.eye = hex("8a6adf");
    l.outfit = hex("211a38");
    l.outfit_shade = hex("100c1c");
    l.trim = hex("c69bff");
    // Repeats outfit_shade, so a new uniform colour means updating both.
    l.inner = hex("100c1c");
    l.mark = hex("c69bff");
    l.hair_style = HairStyle::CURTAIN;
    l.outfit_style = OutfitStyle::UNIFORM;
    l.expression = Expression::CALM;
    l.emblem = Emblem::SPEECH;
    l.face_mark = FaceMark::MOUTH_SIGILS;
    l.jaw = 0.95;
    l.face = {.jaw = JawShape::OVAL,
              .eyes = EyeShape::DROOPY,
              .brows = BrowShape::ARCHED,
              .nose = NoseShape::SMALL,
              .turn = -0.14,
              .eye_size = 0.95,
              .blush = false};
    return l;
}

// Base of bruml_gorilla and bruml_sister, which keep its accents, inner and mark colours and
// emblem. Adjust those here to move all three together.
FighterLook bruml() {
    FighterLook l;
    l.id = "bruml";
    l.name = "布鲁姆";
    l.accent = hex("d79a55");
    l.accent_deep = hex("5a3616");
    l.skin = hex("e6b994");
    l.skin_shade = hex("b08264");
    l.hair = hex("5a3420");
    l.hair_shade = hex("2c180c");
    l.hair_light = hex("b5825a");
    l.eye = hex("4a2a14");
    l.outfit = hex("6a4a2c");
    l.outfit_shade = hex("3a2614");
    l.trim = hex("e6c288");
    l.inner = hex("3a2614");
    l.mark = hex("ffcf6a");
    l.hair_style = HairStyle::CURLY;
    l.outfit_style = OutfitStyle::VEST;
    l.expression = Expression::GENTLE;
    l.emblem = Emblem::THREE_CORES;
    l.shoulders = 1.2;
    l.jaw = 1.12;
    // This face is also the gorilla's, since that variant sets no face of its own. Eye_size 0.8 is
    // the smallest in the set.
    l.face = {.jaw = JawShape::ROUND,
              .eyes = EyeShape::ROUND,
              .brows = BrowShape::SOFT,
              .nose = NoseShape::BROAD,
              .turn = 0.06,
              .eye_size = 0.8,
              .mouth_width = 1.1};
    return l;
}

// Keeps bruml's face, expression, jaw weight of 1.12 and outfit colours, and changes hair, skin,
// eyes and build around them.
FighterLook bruml_gorilla() {
    FighterLook l = bruml();
    l.id = "bruml_gorilla";
    l.name = "布鲁姆 · 猩躯";
    l.hair = hex("2e2a2c");
    l.hair_shade = hex("141214");
    l.skin = hex("6a5a56");
    l.skin_shade = hex("463a38");
    l.eye = hex("ffb04a");
    l.outfit_style = OutfitStyle::FUR;
    // Only the style is removed. The hair colours above are still set and hair_light still holds
    // bruml's value, so the record stays complete.
    l.hair_style = HairStyle::NONE;
    // Chooses the gorilla face. The FaceShape copied from bruml stays in the record beside it.
    l.simian = true;
    // The broadest build in the set, up from bruml's 1.2.
    l.shoulders = 1.45;
    return l;
}

// Has to undo bruml's heavy build by hand: shoulders drop from 1.2 to 0.95 and jaw from 1.12 to
// 0.85. Without those two lines she would inherit his frame.
FighterLook bruml_sister() {
    FighterLook l = bruml();
    l.id = "bruml_sister";
    l.name = "布鲁姆 · 妹核";
    l.hair = hex("c98a5a");
    l.hair_shade = hex("7a4a2a");
    l.hair_light = hex("ffd2a8");
    l.skin = hex("f6d8c6");
    l.skin_shade = hex("d2a696");
    l.eye = hex("6a8ac9");
    l.outfit = hex("e6d2b0");
    l.outfit_shade = hex("a88e6a");
    l.trim = hex("ffcf6a");
    l.hair_style = HairStyle::LONG_FLOWING;
    l.outfit_style = OutfitStyle::DRESS;
    // The same value bruml already has. Stating it keeps her expression fixed if his is changed.
    l.expression = Expression::GENTLE;
    l.feminine = true;
    l.shoulders = 0.95;
    l.jaw = 0.85;
    // Replaces bruml's face as a whole, so mouth_width falls back from his 1.1 to 1.0 and eye_size
    // goes from 0.8 to 1.15.
    l.face = {.jaw = JawShape::ROUND,
              .eyes = EyeShape::ROUND,
              .brows = BrowShape::SOFT,
              .nose = NoseShape::BUTTON,
              .turn = 0.16,
              .eye_size = 1.15,
              .lashes = true,
              .freckles = true};
    return l;
}

// Supplies the hair tones, eye and mark colours of lioren_prequel as well, so a change to those
// reaches both pictures.
FighterLook lioren() {
    FighterLook l;
    l.id = "lioren";
    l.name = "利奥伦";
    l.accent = hex("f08cff");
    l.accent_deep = hex("5a1f70");
    l.hair = hex("8a6248");
    l.hair_shade = hex("4e3424");
    l.hair_light = hex("e6b896");
    l.eye = hex("9a5ac9");
    l.outfit = hex("4a3a5e");
    l.outfit_shade = hex("241a30");
    l.trim = hex("f08cff");
    l.inner = hex("1c1426");
    l.mark = hex("f08cff");
    l.hair_style = HairStyle::SOFT_SPIKES;
    l.outfit_style = OutfitStyle::HOODIE;
    l.expression = Expression::GENTLE;
    l.emblem = Emblem::SPIRIT_RING;
    l.jaw = 0.92;
    l.shoulders = 0.95;
    l.face = {.jaw = JawShape::OVAL,
              .eyes = EyeShape::ROUND,
              .brows = BrowShape::ARCHED,
              .nose = NoseShape::SMALL,
              .turn = 0.12,
              .eye_size = 1.02};
    return l;
}

// The same person in another volume: hair colours, eyes and mark come from lioren, while accents,
// clothes, hair style, build and emblem are replaced. Skin is set in neither, so both use the
// default tones.
FighterLook lioren_prequel() {
    FighterLook l = lioren();
    l.id = "lioren_prequel";
    l.name = "利奥伦（前传卷）";
    l.accent = hex("c89bff");
    l.accent_deep = hex("3a2270");
    l.outfit = hex("1c1f33");
    l.outfit_shade = hex("0c0e1a");
    l.trim = hex("c89bff");
    l.inner = hex("0c0e1a");
    l.expression = Expression::CALM;
    l.emblem = Emblem::GUARDIAN;
    l.outfit_style = OutfitStyle::JACKET;
    l.hair_style = HairStyle::MESSY_SHORT;
    l.jaw = 0.85;
    l.shoulders = 0.9;
    // A full replacement that also turns the head the other way, from lioren's 0.12 to -0.12.
    l.face = {.jaw = JawShape::HEART,
              .eyes = EyeShape::ALMOND,
              .brows = BrowShape::SOFT,
              .nose = NoseShape::BUTTON,
              .turn = -0.12,
              .eye_size = 1.12};
    return l;
}

// Eye and accent share the same green as separate literals, and trim and mark share the same gold
// in the same way.
FighterLook jaxtel() {
    FighterLook l;
    l.id = "jaxtel";
    l.name = "贾克泰";
    l.accent = hex("3fe08a");
    l.accent_deep = hex("0f5a32");
    l.hair = hex("2a1c14");
    l.hair_shade = hex("120c08");
    l.hair_light = hex("c9a070");
    l.eye = hex("3fe08a");
    l.outfit = hex("1a1f1c");
    l.outfit_shade = hex("0a0d0b");
    l.trim = hex("ffd24a");
    l.inner = hex("b0203a");
    l.mark = hex("ffd24a");
    l.hair_style = HairStyle::POMPADOUR;
    l.outfit_style = OutfitStyle::VEST;
    l.expression = Expression::GRIN;
    l.emblem = Emblem::SLOTS;
    // Shades are a flag apart from glasses and from the eye shape, so the face below still carries
    // a full eye setting.
    l.shades = true;
    l.jaw = 1.05;
    l.face = {.jaw = JawShape::LONG,
              .eyes = EyeShape::ALMOND,
              .brows = BrowShape::ANGLED,
              .nose = NoseShape::STRAIGHT,
              .turn = 0.14,
              .mouth_width = 1.25,
              .cheek_lines = true,
              .cleft_chin = true,
              .blush = false};
    return l;
}

// Not part of the roster, so this look is reached by asking for its id. It shares the GUARDIAN
// emblem with lioren_prequel.
FighterLook sevra() {
    FighterLook l;
    l.id = "sevra";
    l.name = "塞芙拉";
    l.accent = hex("d9adff");
    l.accent_deep = hex("3a2270");
    l.skin = hex("e4dcf2");
    l.skin_shade = hex("a89ac9");
    l.hair = hex("c9bff0");
    l.hair_shade = hex("7a6aa8");
    l.hair_light = hex("ffffff");
    l.eye = hex("ff7ad9");
    l.outfit = hex("5a4a8a");
    l.outfit_shade = hex("2a2050");
    l.trim = hex("d9adff");
    l.inner = hex("2a2050");
    l.mark = hex("d9adff");
    l.hair_style = HairStyle::LONG_FLOWING;
    l.outfit_style = OutfitStyle::DRESS;
    l.expression = Expression::GENTLE;
    l.emblem = Emblem::GUARDIAN;
    l.feminine = true;
    l.glow_eyes = true;
    l.jaw = 0.85;
    l.face = {.jaw = JawShape::HEART,
              .eyes = EyeShape::DROOPY,
              .brows = BrowShape::THIN,
              .nose = NoseShape::SMALL,
              .turn = -0.12,
              .eye_size = 1.1,
              .lashes = true};
    return l;
}
}  // namespace

// Returns a reference to one list built on the first call, so callers share it and can't change
// it. The order is the order written here. Morrak_true_form, bruml_gorilla, bruml_sister and sevra
// are left out but can still be requested by id.
const std::vector<std::string>& FighterLooks::roster() {
    // Each id here must also be a key in the table below. One that is missing there would quietly
    // come back as a second veyl instead of failing.
    static const std::vector<std::string> ids{
        "duel_veyl", "duel_morrak", "quorvath", "dovren",  "ilvane", "kestrin", "holvard", "brennik",
        "garvo",     "rennoa",      "kadrel",   "wendrik", "bruml",  "lioren",  "jaxtel",  "lioren_prequel"};
    return ids;
}

// Builds a fresh record on every call, so a caller may alter its copy without touching later ones.
// The returned id is the builder's, not always the one asked for: "duel_morrak" gives a record
// whose id is "morrak". Code that names files or keys by id should keep the id it passed in.
FighterLook FighterLooks::of(const std::string& id) {
    // Holds pointers to the builders instead of finished looks, so filling the table runs none of
    // them. Two keys may share a builder, which is how the duel_ ids reuse the plain looks. Keys
    // have to be unique, since a map keeps one entry per key.
    static const std::map<std::string, FighterLook (*)()> table{{"veyl", veyl},
                                                                {"duel_veyl", veyl},
                                                                {"morrak", morrak},
                                                                {"duel_morrak", morrak},
                                                                {"morrak_true_form", morrak_true_form},
                                                                {"quorvath", quorvath},
                                                                {"dovren", dovren},
                                                                {"ilvane", ilvane},
                                                                {"kestrin", kestrin},
                                                                {"holvard", holvard},
                                                                {"brennik", brennik},
                                                                {"garvo", garvo},
                                                                {"rennoa", rennoa},
                                                                {"kadrel", kadrel},
                                                                {"wendrik", wendrik},
                                                                {"bruml", bruml},
                                                                {"bruml_gorilla", bruml_gorilla},
                                                                {"bruml_sister", bruml_sister},
                                                                {"lioren", lioren},
                                                                {"lioren_prequel", lioren_prequel},
                                                                {"jaxtel", jaxtel},
                                                                {"sevra", sevra}};
    // The match is exact and case-sensitive.
    const auto it = table.find(id);
    // An unknown or empty id yields veyl instead of an error. For example, "Dovren" with a capital
    // misses "dovren" and returns a record with the id "veyl".
    return it != table.end() ? it->second() : veyl();
}
