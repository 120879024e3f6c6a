/*
 * Colours an enemy's view cone by the soldier's awareness and shapes it to what stands around the
 * soldier. The start finds the vision and the follower on the same object and sizes the reach
 * buffer. Each late frame tick then takes the picture, view range and layers from the vision and
 * the awareness from the follower, tints the picture and hands it freshly cast reaches. It changes
 * only the picture: what the soldier notices is decided in Enemy_FieldOfView.
 */
#include "enemy/Enemy_Sight_Area.h"

#include <utility>

#include "enemy/EnemyAwareness.h"
#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/FilledImage.h"
#include "world/soldiers/SightReach.h"

namespace Tarvolin {

namespace {

void tint(engine::FilledImage& image, const Enemy_Sight_Area::Look& look) {
    image.setColor(look.fill);
    image.setRimColor(look.rim);
    image.setRimWidth(look.rimWidth);
    image.setRimDash(look.rimDash);
}

}  // namespace

void Enemy_Sight_Area::describe(engine::Describer& v) {
    v.field("seeThrough", seeThrough);
    v.field("rays", rays);
    v.field("calmColor", calmColor);
    v.field("searchingColor", searchingColor);
    v.field("engagingColor", engagingColor);
    v.field("calmRim", calmRim);
    v.field("searchingRim", searchingRim);
    v.field("engagingRim", engagingRim);
    v.field("calmRimWidth", calmRimWidth);
    v.field("searchingRimWidth", searchingRimWidth);
    v.field("engagingRimWidth", engagingRimWidth);
    v.field("safeCalmColor", safeCalmColor);
    v.field("safeSearchingColor", safeSearchingColor);
    v.field("safeEngagingColor", safeEngagingColor);
    v.field("safeCalmRim", safeCalmRim);
    v.field("safeSearchingRim", safeSearchingRim);
    v.field("safeEngagingRim", safeEngagingRim);
    v.field("safeCalmRimWidth", safeCalmRimWidth);
    v.field("safeSearchingRimWidth", safeSearchingRimWidth);
    v.field("safeEngagingRimWidth", safeEngagingRimWidth);
    v.field("safeSearchingDash", safeSearchingDash);
}

// Calm and Dead leave the switch and share the look at the end. Only the colour-safe searching
// look passes a dash; the others leave `rimDash` at its default.
Enemy_Sight_Area::Look Enemy_Sight_Area::lookFor(Awareness awareness, bool colourSafe) const {
    switch (awareness) {
        case Awareness::Searching:
            return colourSafe ? Look{safeSearchingColor, safeSearchingRim, safeSearchingRimWidth,
                                     safeSearchingDash}
                              : Look{searchingColor, searchingRim, searchingRimWidth};
        case Awareness::Engaging:
            return colourSafe ? Look{safeEngagingColor, safeEngagingRim, safeEngagingRimWidth}
                              : Look{engagingColor, engagingRim, engagingRimWidth};
        case Awareness::Calm:
        case Awareness::Dead:
            break;
    }
    return colourSafe ? Look{safeCalmColor, safeCalmRim, safeCalmRimWidth}
                      : Look{calmColor, calmRim, calmRimWidth};
}

void Enemy_Sight_Area::checkFields(std::vector<engine::FieldProblem>& problems) const {
    // The message spells the limits out, so it must change together with the two constants.
    if (rays < kMinSightRays || rays > kMaxSightRays)
        problems.push_back({"rays", "must be from 8 to 720"});
    const std::pair<float, const char*> widths[] = {
        {safeCalmRimWidth, "safeCalmRimWidth"},
        {safeSearchingRimWidth, "safeSearchingRimWidth"},
        {safeEngagingRimWidth, "safeEngagingRimWidth"},
        {safeSearchingDash, "safeSearchingDash"}};
    for (const auto& [pixels, field] : widths)
        if (!(pixels >= 0.0f && pixels <= 64.0f))
            problems.push_back({field, "must be from 0 to 64 pixels"});
}

void Enemy_Sight_Area::onStart() {
    vision_ = object().getComponent<Enemy_FieldOfView>();
    follower_ = object().getComponent<Folow_Point_Control>();
    // One slot per ray, sized here: a later change of `rays` does not resize the buffer.
    reach_.assign(static_cast<std::size_t>(rays), 0.0f);
    cast_ = {};
}

void Enemy_Sight_Area::onLateFrameTick() {
    // Each handle is read once: every read reaches its target's life flag.
    const Enemy_FieldOfView* vision = vision_.get();
    engine::FilledImage* image = vision ? vision->fieldImage.get() : nullptr;
    // A hidden cone costs no ray casts.
    if (!image || !image->isActiveAndEnabled()) return;
    // Without a follower the picture keeps the colours it has. The setting is read each tick, so
    // switching it shows on the next one.
    if (const Folow_Point_Control* follower = follower_.get())
        tint(*image, lookFor(awarenessOf(*follower), scene().settings().colourSafe()));
    // Takes the see-through layers out of the sight mask: 1110 without 0100 leaves 1010. The
    // vision's own rays still use the whole `TargetLayer`, so `seeThrough` never lets the soldier
    // see farther.
    const engine::LayerMask walls{vision->TargetLayer.bits & ~seeThrough.bits};
    castSightReach(scene().physics(), object().position().xy(), vision->viewRange, walls, fan_,
                   reach_, cast_);
    image->setReach(reach_);
}

}  // namespace Tarvolin
