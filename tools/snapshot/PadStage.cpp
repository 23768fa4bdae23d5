/*
 * Builds a battle screen from back to front: a full-size root becomes the main scene, then the
 * view and the pad are added to it, both bound to the caller's match.
 */
#include "PadStage.h"

#include <memory>

#include "FreshUserFolder.h"
#include "duel/v2/ui/DuelV2View.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"

DuelV2Controls* PadStage::stage(SceneTree& tree, DuelV2Match& match) {
    FreshUserFolder::use();
    // Taken from each fighter's own maximum: with a maximum of 5000, 0.82 would give 4100.
    match.fighters[0].health.current_hp = match.fighters[0].health.max_hp * 0.82;
    match.fighters[1].health.current_hp = match.fighters[1].health.max_hp * 0.64;
    auto screen = std::make_unique<Control>("Screen");
    screen->set_rect({{0, 0}, DesignCanvas::DESIGN_SIZE});
    screen->set_mouse_filter(MouseFilter::IGNORE);
    Control* root = static_cast<Control*>(tree.set_main_scene(std::move(screen)));
    auto view = std::make_unique<DuelV2View>();
    view->set_battle(&match);
    root->add(std::move(view));
    auto pad = std::make_unique<DuelV2Controls>();
    pad->set_battle(&match);
    return root->add(std::move(pad));
}
