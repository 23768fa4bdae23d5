/*
 * Paints a square portrait back to front: backdrop, glow, figure, dark foot, vignette. Both
 * backdrop and figure are placed from the same head point, so moving it shifts them together.
 */
#include "PortraitArt.h"

#include "ArtPalette.h"
#include "Backdrop.h"
#include "FigurePainter.h"
#include "PixelEffects.h"

PixelBuffer PortraitArt::paint(Studio& studio, Rng& rng, const FighterLook& look) {
    PixelBuffer picture(SIZE, SIZE);
    const Vec2d head{SIZE * 0.5, SIZE * 0.385};
    Backdrop::paint(studio, picture, look, rng, head + Vec2d{0.0, -10.0}, 1.0);
    FigureShot shot;
    shot.width = SIZE;
    shot.height = SIZE;
    shot.frame = FigurePainter::frame_at(head, 1.22);
    const PixelBuffer figure = FigurePainter::paint(studio, look, shot);
    // Goes on before the figure is composited, so the glow stays behind it.
    Backdrop::aura(picture, figure, look.accent, 18.0, 0.55);
    picture.composite(figure);
    PixelEffects::linear_gradient(
        picture, {0.0, SIZE * 0.72}, {0.0, SIZE},
        {{0.0, ArtPalette::NIGHT.with_alpha(0.0)}, {1.0, ArtPalette::NIGHT.with_alpha(0.55)}});
    PixelEffects::vignette(picture, 0.45, ArtPalette::NIGHT);
    return picture;
}
