/*
 * Draws a frame on the processor and hands SDL the finished pixels. draw() gathers the world's
 * items in order, takes the ground from a kept picture when it can, then adds the remaining world,
 * the interface and the cursor, back to front. The shape helpers append vertices and indices to
 * list_, whose pieces endFrame compares with the list shown last, so that just the changed
 * rectangles are rasterised and uploaded. While the ground picture is redrawn, the same helpers
 * are pointed at separate buffers that flush rasterises at once. Positions here have their origin
 * at the bottom left; addVertex and addPixelRect turn them over for the rasteriser.
 */
#include "engine/draw/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneOrder.h"
#include "engine/draw/Cursor.h"
#include "engine/draw/FilledImage.h"
#include "engine/draw/FontFile.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/SectorGeometry.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {

// A tiled sprite with more tiles than this in view is left out altogether, not cut short.
constexpr long kMostTilesPerSprite = 20000;
// The least number of pixels the kept ground picture extends beyond the screen on each side.
// Redrawing takes a quarter of the screen's height when that is more: 270 for a height of 1080,
// but 64 for a height of 200.
constexpr int kLeastFloorMargin = 64;
// The widest step of the outline of a radial picture: its edge never strays a pixel from the
// circle until it is some 500 pixels across.
constexpr float kRingStepDegrees = 5.0f;

/// A count of tiles from a float that may be far out of range (a sprite far away, a view seen
/// from an enormous distance, not a number): 0 to one tile more than a sprite ever draws.
long tileIndex(float tiles) {
    // Written as a negation because not a number fails every comparison and so ends up here as
    // well.
    if (!(tiles > 0.0f)) return 0;
    // Tested before the cast, since converting a float beyond the range of long is undefined. One
    // more than the limit is enough for the caller's count test to refuse the sprite.
    if (tiles > static_cast<float>(kMostTilesPerSprite)) return kMostTilesPerSprite + 1;
    return static_cast<long>(tiles);
}

// Bounded before the cast so that a colour brighter than 1 cannot wrap round in the byte. Halves
// round away from zero: 0.5 gives 127.5 and so 128.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(clamp01(value) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Opacities multiply too, so a half clear tint on a half clear colour leaves a quarter.
Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// The corners of a rect as quads want them: bottom left, bottom right, top right, top left.
void rectCorners(Vec2 min, Vec2 max, Vec2 (&out)[4]) {
    out[0] = min;
    out[1] = {max.x, min.y};
    out[2] = max;
    out[3] = {min.x, max.y};
}

/// Texture coordinates (origin top left) of the same corners for a part [u0,u1]x[v0,v1] of the
/// picture given from its bottom left.
void rectUvs(float u0, float u1, float v0, float v1, bool flipX, bool flipY, Vec2 (&out)[4]) {
    // Mirrored about the whole picture, not about the part: the part 0 to 0.25 becomes 1 to 0.75,
    // so a tile cut short on its right still begins at the picture's mirrored edge.
    if (flipX) {
        u0 = 1.0f - u0;
        u1 = 1.0f - u1;
    }
    if (flipY) {
        v0 = 1.0f - v0;
        v1 = 1.0f - v1;
    }
    // The part is measured up from the bottom but texture rows run down from the top, hence 1 - v:
    // the bottom edge, v0 = 0, reads at 1.
    out[0] = {u0, 1.0f - v0};
    out[1] = {u1, 1.0f - v0};
    out[2] = {u1, 1.0f - v1};
    out[3] = {u0, 1.0f - v1};
}

/// Whether a quad (corners as rectCorners gives them) is an upright rectangle on the screen.
bool upright(const Vec2 (&corners)[4]) {
    // Compared exactly. A quad turned ever so slightly, or by a quarter turn, is not upright; one
    // mirrored by a negative scale still is.
    return corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
           corners[0].x == corners[3].x && corners[1].x == corners[2].x;
}

/// The size of an upright quad on the screen.
Vec2 uprightSize(const Vec2 (&corners)[4]) {
    // Absolute, because a mirrored quad has its right corners to the left of its left ones.
    return {std::fabs(corners[1].x - corners[0].x), std::fabs(corners[3].y - corners[0].y)};
}

/// Whether two views differ at most by where they look: the same screen, zoom and turn.
bool sameZoom(const Camera::Projection& a, const Camera::Projection& b) {
    // The eye is left out on purpose of the comparison: a camera that merely pans can go on using
    // the kept ground picture, which copyFloors shifts.
    return a.viewport == b.viewport && a.depth == b.depth && a.focal == b.focal &&
           a.cosTurn == b.cosTurn && a.sinTurn == b.sinTurn;
}

}  // namespace

// The callback registered here holds this object's address, so the renderer has to stay where it
// was built for as long as textures_ may call it.
Renderer::Renderer(SDL_Renderer* target, const DrawSources& sources)
    : target_(target), sources_(sources), textures_(gameFontFile(sources.assetsDir), &sources.log) {
    // Whatever was drawn from the atlas is drawn before its pictures make room for others.
    textures_.setBeforeReuse([this] {
        // Both calls are needed. flush rasterises ground geometry still waiting in its own buffers
        // and closes the open batch; drawListed rasterises the screen's pieces, which until then
        // merely refer to atlas pixels that are about to be replaced.
        flush();
        drawListed();
    });
}

// SDL textures belong to their SDL_Renderer, so this must run before the target is destroyed. The
// target itself is not released here.
Renderer::~Renderer() {
    if (screen_) SDL_DestroyTexture(screen_);
}

// Makes the texture and the pixel image match the screen's size and starts an empty list. On false
// nothing has been started, and draw() gives up the frame without reaching endFrame.
bool Renderer::beginFrame() {
    const int width = static_cast<int>(viewport_.x), height = static_cast<int>(viewport_.y);
    if (width <= 0 || height <= 0) return false;
    // A null texture also leads here at an unchanged size, which is how screenLost gets a new one
    // made.
    if (!screen_ || width != screenWidth_ || height != screenHeight_) {
        if (screen_) SDL_DestroyTexture(screen_);
        screen_ = SDL_CreateTexture(target_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, width, height);
        screenWidth_ = width;
        screenHeight_ = height;
        screenPixels_ = PixelImage(width, height);
        // Neither the new texture nor the new image holds the last frame, so redrawing just the
        // changes would leave the rest of the screen without a picture.
        wholeNext_ = true;
        // The finished screen replaces what the target holds; its pixels' alpha must not blend it
        // in.
        if (screen_) SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
    }
    if (!screen_) {
        // The flag is shared with upload, so that a failure repeated frame after frame is logged
        // once.
        if (!screenFailed_)
            sources_.log.error(std::string("cannot draw the screen: ") + SDL_GetError());
        screenFailed_ = true;
        return false;
    }
    // Taken after any reallocation above, because the target points straight into the image's
    // pixels.
    canvas_ = PixelTarget::of(screenPixels_);
    list_.begin(width, height);
    drawnSteps_ = 0;
    batchStart_ = 0;
    return true;
}

// Brings screenPixels_ and the texture up to date with this frame's list and copies the texture to
// the target. Presenting the target is left to the caller.
void Renderer::endFrame() {
    list_.setStamp(textures_.stamp());
    const PixelRect wholeScreen{0, 0, screenWidth_, screenHeight_};
    changed_.clear();
    // Once drawListed has drawn part of this frame, the image has changed all over and no longer
    // holds the last frame outside the changed rectangles, so everything is sent. The comparison
    // comes last and is skipped when either flag already decides.
    const bool whole = wholeNext_ || drawnSteps_ > 0 || !list_.changedSince(shown_, changed_);
    wholeNext_ = false;  // unless sending fails
    if (whole) {
        // Starts after the steps drawListed has drawn already; blending a translucent piece a
        // second time would make it denser.
        list_.draw(raster_, canvas_, wholeScreen, drawnSteps_);
        upload(wholeScreen);
    } else {
        // The list is drawn again from its first step inside each rectangle, since blended pieces
        // need what lies beneath them. Outside the rectangles the image keeps the last frame's
        // pixels, which are still right.
        for (const PixelRect& rect : coveringRects(changed_, screenWidth_, screenHeight_, 8)) {
            list_.draw(raster_, canvas_, rect);
            upload(rect);
        }
    }
    frame_.screenPixels = wholeScreen.area();
    // This frame becomes the one the next is compared with. vertices_ and indices_ hold the
    // addresses of list_'s own members, so they go on pointing into list_ after the swap.
    shown_.swap(list_);
    canvas_ = {};
    SDL_RenderCopy(target_, screen_, nullptr, nullptr);
    SDL_RenderFlush(target_);
}

// Sends one rectangle of the image to the texture. The pitch is the length in bytes of a row of
// the whole image, not of the rectangle: 7680 for a screen 1920 pixels wide, however narrow the
// rectangle.
void Renderer::upload(const PixelRect& rect) {
    const SDL_Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    if (SDL_UpdateTexture(screen_, &area, screenPixels_.row(rect.top) + rect.left,
                          screenPixels_.width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        // What the texture shows is not known now: it is sent whole next time.
        if (!screenFailed_)
            sources_.log.error(std::string("cannot send the screen: ") + SDL_GetError());
        screenFailed_ = true;
        wholeNext_ = true;
    }
    frame_.redrawnPixels += rect.area();
}

// Rasterises in the middle of a frame what has been listed so far, for the moment before atlas
// pictures are replaced. It makes its own target from the screen's image because canvas_ may at
// that time be the ground picture.
void Renderer::drawListed() {
    // Before the first frame has been started there is no image to draw into.
    if (screenPixels_.pixels.empty()) return;
    closePiece();
    list_.draw(raster_, PixelTarget::of(screenPixels_), {0, 0, screenWidth_, screenHeight_},
               drawnSteps_);
    // Remembered so that a second call in the same frame, and endFrame, carry on from here; any
    // value above 0 also makes endFrame send the whole screen.
    drawnSteps_ = list_.stepCount();
    list_.spoil();
}

void Renderer::redrawWhole() {
    wholeNext_ = true;
}

void Renderer::screenLost() {
    if (screen_) SDL_DestroyTexture(screen_);
    screen_ = nullptr;
    wholeNext_ = true;
}

// Ground geometry goes to its own buffers and straight to the rasteriser, so there is no piece of
// the list to close.
void Renderer::closePiece() {
    if (!intoFloors_) list_.closePiece(batchTexture_);
}

// Draws one frame from start to finish. The order of the calls is the order of the layers: ground,
// world, interface, cursor.
void Renderer::draw() {
    viewport_ = sources_.screenSize;
    if (!beginFrame()) return;
    Scene* scene = sources_.scene.get();
    const Camera* camera = scene ? Camera::main(*scene) : nullptr;
    // Without a scene or a main camera the screen is opaque black, and the interface is still
    // drawn if there is a scene.
    const Color background = camera ? camera->background() : Color{0, 0, 0, 1};
    if (camera) {
        const Camera::Projection view = camera->projection();
        collectWorld(*scene);
        // The floors are the first so many of the sorted items_, which lets drawWorld below simply
        // start after them when they came from the kept picture.
        const std::size_t floors = collectFloors();
        // Floors are cached once they and the zoom have held still for a frame: a picture taken
        // of a single frame, a floor that changes all the time or a zoom under way is drawn
        // directly.
        const bool cached = floors > 0 && floorPieces_ == stillPieces_ &&
                            sameZoom(view, stillView_) &&
                            drawFloorsCached(floors, view, background);
        // Swapped only after drawFloorsCached, which still reads this frame's pieces from
        // floorPieces_.
        stillPieces_.swap(floorPieces_);
        stillView_ = view;
        if (cached) frame_.keptFloors = static_cast<int>(floors);
        // The kept picture covers the whole screen and was itself cleared to the background, so
        // clearing is needed only without it.
        if (!cached) clear(background);
        drawWorld(cached ? floors : 0, view);
    } else {
        clear(background);
    }
    if (scene) {
        // Placed before drawing, as the interface's rectangles are read straight afterwards.
        UiSystem::layout(*scene, viewport_);
        drawInterface(*scene);
    }
    drawCursor();
    // Closes the last batch, so that it enters the frame's draw count before the counts are
    // published below.
    flush();
    endFrame();
    textures_.endFrame();
    // The rasteriser counts from its last reset, so these include the ground picture's redrawing
    // and anything drawn early by drawListed, not just the work of endFrame.
    frame_.copiedPixels = raster_.counts().copied;
    frame_.blendedPixels = raster_.counts().blended;
    raster_.resetCounts();
    lastFrame_ = frame_;
    frame_ = {};
    frameTextures_.clear();
}

// The background's own opacity is ignored: 255 is written, so what lies under the frame never
// shows through. The ground picture is filled at once, the screen through its list.
void Renderer::clear(Color background) {
    const SDL_Color c = toSdl(background);
    if (intoFloors_)
        raster_.fill(canvas_, pixelOf(c.r, c.g, c.b, 255));
    else
        list_.fill(pixelOf(c.r, c.g, c.b, 255));
}

// Fills items_ with what is to be drawn in the world, lowest sorting order first and, within one
// order, as the scene lists them.
void Renderer::collectWorld(Scene& scene) {
    items_.clear();
    int sequence = 0;
    const std::vector<Component*>& drawn = scene.activeOfClasses(
        {SpriteRenderer::classTag(), LineRenderer::classTag(), FilledImage::classTag()});
    for (Component* c : drawn) {
        if (!c->enabled()) continue;
        if (const auto* sprite = componentAs<SpriteRenderer>(c)) {
            // A sprite scaled to nothing (a stowed weapon) covers no pixel.
            const Pose& pose = sprite->object().worldPose();
            // A zero determinant means the pose flattens the sprite to a line or a point. Leaving
            // it out also spares drawTiledSprite from inverting a pose that has no inverse.
            if (pose.a * pose.d - pose.b * pose.c == 0.0f) continue;
            items_.push_back({sprite->sortingOrder(), sequence++, Kind::SpritePicture, c});
        } else if (const auto* line = componentAs<LineRenderer>(c))
            items_.push_back({line->sortingOrder(), sequence++, Kind::Line, c});
        else
            items_.push_back(
                {static_cast<const FilledImage*>(c)->sortingOrder(), sequence++, Kind::Filled, c});
    }
    // std::sort does not keep equal elements in place, so the sequence number settles ties;
    // without it, sprites of one order could swap places from frame to frame.
    std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

// Records the leading run of sprites at one depth, cut after its last tiled one, and returns its
// length. Each piece holds values, not references to the component, so comparing two frames'
// pieces reveals a change of sprite, colour, size, flip or pose.
std::size_t Renderer::collectFloors() {
    floorPieces_.clear();
    // Pictures laid on the ground (rugs, stains) may lie between its tiled layers: up to the
    // last tiled sprite of the run, they are floors too.
    std::size_t upToLastTiled = 0;
    for (const WorldItem& item : items_) {
        // Anything other than a sprite ends the run, because the floors must be an unbroken start
        // of items_: a piece drawn from the kept picture would otherwise sink below its
        // neighbours.
        if (item.kind != Kind::SpritePicture) break;
        const auto& sprite = static_cast<const SpriteRenderer&>(*item.component);
        const Pose pose = sprite.object().worldPose();
        // copyFloors moves the whole picture by a single offset, which is right for one depth
        // only.
        if (!floorPieces_.empty() && pose.z != floorPieces_.front().pose[6]) break;
        const bool tiled = sprite.drawMode() == SpriteDrawMode::Tiled;
        floorPieces_.push_back({sprite.sprite().get(),
                                sprite.color(),
                                sprite.size(),
                                tiled,
                                sprite.flipX(),
                                sprite.flipY(),
                                {pose.a, pose.b, pose.c, pose.d, pose.t.x, pose.t.y, pose.z}});
        if (tiled) upToLastTiled = floorPieces_.size();
    }
    // For tiles, a rug, tiles and a chair at one depth the run is 4 long and the last tiled sprite
    // is third, so 3 remain and the chair is drawn with the world. With no tiled sprite nothing
    // remains and nothing is kept.
    floorPieces_.resize(upToLastTiled);
    return floorPieces_.size();
}

bool Renderer::floorsUnchanged(const Camera::Projection& view, Color background) const {
    return !floors_.image.pixels.empty() && floors_.pieces == floorPieces_ &&
           floors_.background == background && sameZoom(floors_.view, view);
}

// Tries the picture as it is, then once more after redrawing it around the present eye, which is
// also what happens when the camera has panned beyond the margin.
bool Renderer::drawFloorsCached(std::size_t count, const Camera::Projection& view,
                                Color background) {
    if (floorsUnchanged(view, background) && copyFloors(view)) return true;
    return redrawFloors(count, view, background) && copyFloors(view);
}

// Draws the first `count` items into floors_.image, a picture larger than the screen, by pointing
// the renderer's canvas, buffers and viewport at it for a while. Everything redirected has to be
// put back before returning, or the screen's geometry would land in the wrong place.
bool Renderer::redrawFloors(std::size_t count, const Camera::Projection& view, Color background) {
    // On a screen of 1920 by 1080 the margin is 270 and the picture 2460 by 1620, so the camera
    // can pan 270 pixels either way before a redraw.
    const int margin = std::max(kLeastFloorMargin, static_cast<int>(viewport_.y) / 4);
    const int width = static_cast<int>(viewport_.x) + 2 * margin;
    const int height = static_cast<int>(viewport_.y) + 2 * margin;
    if (floors_.width != width || floors_.height != height) {
        // Carried over the reset so that the number keeps rising. It goes to the list with the
        // copy, and starting again from 0 could give a new picture the number of an old one.
        const std::uint64_t drawn = floors_.drawn;
        floors_ = {};
        floors_.drawn = drawn;
        floors_.image = PixelImage(width, height);
        floors_.width = width;
        floors_.height = height;
    }
    // Closes the screen's batch while the buffers and the batch's start still belong to the
    // screen.
    flush();
    const PixelTarget screen = canvas_;
    canvas_ = PixelTarget::of(floors_.image);
    const std::size_t screenBatch = batchStart_;
    intoFloors_ = true;
    vertices_ = &floorVertices_;
    indices_ = &floorIndices_;
    batchStart_ = 0;
    Camera::Projection around = view;
    around.viewport = {static_cast<float>(width), static_cast<float>(height)};
    const Vec2 screenSize = viewport_;
    // Has to agree with the view's enlarged viewport: addVertex turns positions over by it and
    // onScreen culls by it, so the screen's size would shift the floors and drop those in the
    // margin.
    viewport_ = around.viewport;
    clear(background);
    for (std::size_t i = 0; i < count; ++i) drawItem(items_[i], around);
    // Must come before intoFloors_ is cleared, as flush rasterises only while it is set.
    flush();
    intoFloors_ = false;
    vertices_ = &list_.vertices;
    indices_ = &list_.indices;
    batchStart_ = screenBatch;
    ++floors_.drawn;
    viewport_ = screenSize;
    canvas_ = screen;
    floors_.centre = view.eye;
    floors_.view = view;
    floors_.background = background;
    floors_.pieces = floorPieces_;
    return true;
}

// Lists a copy of the screen's part of the kept picture, shifted by how far the camera has panned
// since it was drawn; false when that part runs beyond the picture's edge.
bool Renderer::copyFloors(const Camera::Projection& view) {
    // All pieces share one depth, so the first one's serves. There must be at least one piece.
    const float plane = floors_.pieces.front().pose[6];
    const Vec2 centre = view.toScreen(Vec3(floors_.centre, plane));
    // With the picture of 2460 by 1620 and an unmoved camera, its centre falls at (960, 540) of
    // the screen, so left and bottom are both -270. Panning until the ground has moved 300 pixels
    // right makes left 30: a strip of the screen would be bare, and the test below refuses.
    const int left = static_cast<int>(std::lround(centre.x - 0.5f * floors_.width));
    const int bottom = static_cast<int>(std::lround(centre.y - 0.5f * floors_.height));
    const int width = static_cast<int>(viewport_.x);
    const int height = static_cast<int>(viewport_.y);
    if (left > 0 || bottom > 0 || left + floors_.width < width || bottom + floors_.height < height)
        return false;
    flush();
    countDraw(&floors_.image);
    // The copy's origin is counted from the top left, so bottom is converted: 1620 - 1080 - 270
    // gives 270 rows above the screen's part.
    return list_.copy(floors_.image, -left, floors_.height - height + bottom, floors_.drawn);
}

const AtlasPlace* Renderer::placeFor(const Texture& picture, const Vec2 (&corners)[4]) {
    return upright(corners) ? placeFor(picture, true, uprightSize(corners))
                            : placeFor(picture, false, {});
}

const AtlasPlace* Renderer::placeFor(const Texture& picture, bool straight, Vec2 drawn) {
    const int width = static_cast<int>(std::lround(drawn.x));
    const int height = static_cast<int>(std::lround(drawn.y));
    const bool pixelForPixel = width == picture->width && height == picture->height;
    // A picture of 64 by 64 drawn 48 by 48 asks for a copy at 48 by 48, which can then be drawn
    // texel for pixel; drawn at 64 by 64 it is used as it is. Without such a copy, or for a turned
    // quad, the picture itself is stretched.
    if (straight && !pixelForPixel && width > 0 && height > 0)
        if (const AtlasPlace* copy = textures_.copyAtSize(picture, width, height)) return copy;
    return textures_.picture(picture);
}

void Renderer::drawWorld(std::size_t first, const Camera::Projection& view) {
    for (std::size_t i = first; i < items_.size(); ++i) drawItem(items_[i], view);
}

void Renderer::drawItem(const WorldItem& item, const Camera::Projection& view) {
    switch (item.kind) {
        case Kind::SpritePicture: {
            const auto& sprite = static_cast<const SpriteRenderer&>(*item.component);
            if (sprite.drawMode() == SpriteDrawMode::Tiled)
                drawTiledSprite(sprite, view);
            else
                drawSprite(sprite, view);
            break;
        }
        case Kind::Line:
            drawLine(static_cast<const LineRenderer&>(*item.component), view);
            break;
        case Kind::Filled:
            drawFilled(static_cast<const FilledImage&>(*item.component), view);
            break;
    }
}

void Renderer::drawSprite(const SpriteRenderer& sprite, const Camera::Projection& view) {
    const Sprite& picture = sprite.sprite();
    if (!picture || !picture->image) return;
    const Vec2 size = picture->sizeInUnits();
    // The pivot is a fraction of the picture and lands on the object's origin: a pivot of (0.5, 0)
    // on a picture of 2 by 3 units puts the bottom left at (-1, 0).
    const Vec2 min{-picture->pivot.x * size.x, -picture->pivot.y * size.y};
    Vec2 corners[4];
    rectCorners(min, min + size, corners);
    const Pose pose = sprite.object().worldPose();
    for (Vec2& corner : corners) corner = view.toScreen(Vec3(pose.apply(corner), pose.z));
    // Tested before the atlas is asked, so that a sprite out of sight takes no room there.
    if (!onScreen(corners, 4)) return;
    const AtlasPlace* piece = placeFor(picture->image, corners);
    if (!piece) return;
    Vec2 uvs[4];
    rectUvs(0, 1, 0, 1, sprite.flipX(), sprite.flipY(), uvs);
    addQuad(piece, corners, uvs, toSdl(sprite.color()));
}

// Repeats the picture over the sprite's area from its bottom left corner, visiting only the tiles
// that may be in view.
void Renderer::drawTiledSprite(const SpriteRenderer& sprite, const Camera::Projection& view) {
    const Sprite& picture = sprite.sprite();
    if (!picture || !picture->image) return;
    const Vec2 tile = picture->sizeInUnits();
    const Vec2 area = sprite.size();
    if (tile.x <= 0 || tile.y <= 0 || area.x <= 0 || area.y <= 0) return;
    const Pose pose = sprite.object().worldPose();
    const Pose toLocal = pose.inverse();
    const Vec2 areaMin{-picture->pivot.x * area.x, -picture->pivot.y * area.y};

    // Only the tiles that the screen shows.
    Vec2 seenMin{1e30f, 1e30f}, seenMax{-1e30f, -1e30f};
    // The screen's corners are brought into the sprite's own space and boxed there, which stays
    // correct, if generous, when sprite or camera is turned.
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{viewport_.x, 0}, viewport_, Vec2{0, viewport_.y}}) {
        const Vec2 local = toLocal.apply(view.toWorld(corner, pose.z).xy());
        seenMin = {std::min(seenMin.x, local.x), std::min(seenMin.y, local.y)};
        seenMax = {std::max(seenMax.x, local.x), std::max(seenMax.y, local.y)};
    }
    // With the area starting at -5, 10 wide, and tiles 2 wide, a view from 0 to 4 gives x0 =
    // floor(2.5) = 2 and x1 = min(5, ceil(4.5)) = 5: tiles 2, 3 and 4.
    const long x0 = tileIndex(std::floor((seenMin.x - areaMin.x) / tile.x));
    const long y0 = tileIndex(std::floor((seenMin.y - areaMin.y) / tile.y));
    const long x1 = std::min(tileIndex(std::ceil(area.x / tile.x)),
                             tileIndex(std::ceil((seenMax.x - areaMin.x) / tile.x)));
    const long y1 = std::min(tileIndex(std::ceil(area.y / tile.y)),
                             tileIndex(std::ceil((seenMax.y - areaMin.y) / tile.y)));
    // Each count is at most 20001, so the product stays near 400 million and fits even a 32-bit
    // long.
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) > kMostTilesPerSprite) return;

    // Every tile alike: one whole tile decides the texture.
    Vec2 whole[4];
    rectCorners(areaMin, areaMin + tile, whole);
    for (Vec2& corner : whole) corner = view.toScreen(Vec3(pose.apply(corner), pose.z));
    const AtlasPlace* piece = placeFor(picture->image, whole);
    if (!piece) return;
    const SDL_Color color = toSdl(sprite.color());
    for (long iy = y0; iy < y1; ++iy) {
        for (long ix = x0; ix < x1; ++ix) {
            const Vec2 low{areaMin.x + static_cast<float>(ix) * tile.x,
                           areaMin.y + static_cast<float>(iy) * tile.y};
            // The last column and row stop at the area's edge and show the same fraction of the
            // picture: in an area 5 wide, the third tile of width 2 is 1 wide and its texture runs
            // to 0.5.
            const Vec2 high{std::min(low.x + tile.x, areaMin.x + area.x),
                            std::min(low.y + tile.y, areaMin.y + area.y)};
            Vec2 corners[4];
            rectCorners(low, high, corners);
            for (Vec2& corner : corners) corner = view.toScreen(Vec3(pose.apply(corner), pose.z));
            Vec2 uvs[4];
            rectUvs(0, (high.x - low.x) / tile.x, 0, (high.y - low.y) / tile.y, sprite.flipX(),
                    sprite.flipY(), uvs);
            addQuad(piece, corners, uvs, color);
        }
    }
}

void Renderer::drawLine(const LineRenderer& line, const Camera::Projection& view) {
    const std::vector<Vec2>& points = line.positions();
    if (points.size() < 2 || line.width() <= 0.0f) return;
    // A line's points are taken as world positions at depth 0, without its object's pose, and its
    // width is in world units, so it grows with the zoom.
    const float halfWidth = 0.5f * line.width() * view.pixelsPerUnit(0.0f);
    const SDL_Color color = toSdl(line.color());
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 from = view.toScreen(Vec3(points[i], 0.0f));
        const Vec2 to = view.toScreen(Vec3(points[i + 1], 0.0f));
        addSegment(from, to, halfWidth, color);
    }
}

void Renderer::addSegment(Vec2 from, Vec2 to, float halfWidth, SDL_Color color) {
    const Vec2 along = (to - from).normalized();
    // Points that coincide have no direction to widen the line across.
    if (along == Vec2{}) return;
    const Vec2 side = Vec2{-along.y, along.x} * halfWidth;
    // Both ends reach half the width further, so that segments meeting at an angle overlap instead
    // of leaving a notch. From (0, 0) to (10, 0) with a half width of 2, the quad covers -2 to 12
    // by -2 to 2.
    const Vec2 cap = along * halfWidth;
    const Vec2 corners[4] = {from - side - cap, to - side + cap, to + side + cap,
                             from + side - cap};
    Vec2 uvs[4];
    rectUvs(0, 1, 0, 1, false, false, uvs);
    if (onScreen(corners, 4)) addQuad(flat(), corners, uvs, color);
}

// Draws a sector of a picture, shortened where the image's reach is shorter, and then its rim.
// fan_ holds the outline in fractions of the picture, apex first, and the steps below refine it in
// place, so their order matters.
void Renderer::drawFilled(const FilledImage& image, const Camera::Projection& view) {
    const Sprite& picture = image.sprite();
    if (!picture || !picture->image) return;
    radialFillFan(image.fillAmount(), image.fillOrigin(), image.clockwise(), fan_);
    if (fan_.size() < 3) return;
    const RadialProfile* radial = textures_.radialProfile(picture->image);
    const bool cut = !image.reach().empty();
    // A radial picture is drawn by its outline, which has to follow its round edge.
    float step = cut ? 360.0f / static_cast<float>(image.reach().size()) : 0.0f;
    // The finer of the two steps wins: 36 reaches mean 10 degrees each, but a round picture still
    // gets steps of 5.
    if (radial) step = step > 0.0f ? std::min(step, kRingStepDegrees) : kRingStepDegrees;
    if (step > 0.0f) subdivideFan(fan_, step, fanScratch_);

    const Vec2 size = picture->sizeInUnits();
    const Vec2 min{-picture->pivot.x * size.x, -picture->pivot.y * size.y};
    const Pose pose = image.object().worldPose();
    const auto toScreen = [&](Vec2 unit) {
        return view.toScreen(
            Vec3(pose.apply(Vec2{min.x + unit.x * size.x, min.y + unit.y * size.y}), pose.z));
    };
    // Comes before the rim and the drawing, which both read the shortened fan_.
    if (cut) cutToReach(image, pose, min, size);
    rimPoints(image, radial, toScreen);
    if (radial && drawRadial(image, *radial, toScreen)) return drawRim(image);

    fanScreen_.clear();
    fanUv_.clear();
    for (const Vec2 unit : fan_) {
        fanScreen_.push_back(toScreen(unit));
        fanUv_.push_back({unit.x, 1.0f - unit.y});
    }
    const AtlasPlace* piece = textures_.picture(picture->image);
    if (piece && onScreen(fanScreen_.data(), fanScreen_.size()))
        addFan(piece, fanScreen_, fanUv_, toSdl(image.color()));
    drawRim(image);
}

template <class ToScreen>
void Renderer::rimPoints(const FilledImage& image, const RadialProfile* radial,
                         const ToScreen& toScreen) {
    // Emptied before the early return, so that an image without a rim leaves drawRim nothing of
    // the previous image's.
    rim_.clear();
    if (image.rimColor().a <= 0.0f || image.rimWidth() <= 0.0f) return;
    const Vec2 centre{0.5f, 0.5f};
    for (const Vec2 unit : fan_) {
        Vec2 at = unit;
        const Vec2 out = unit - centre;
        const float length = out.length();
        // A radial picture shows no further than its outermost ring.
        if (radial && length > 0.5f * radial->outer())
            at = centre + out * (0.5f * radial->outer() / length);
        rim_.push_back(toScreen(at));
    }
}

void Renderer::drawRim(const FilledImage& image) {
    if (rim_.size() < 3) return;
    // Unlike a line's width, the rim's is used as screen pixels and does not change with the zoom.
    const float halfWidth = 0.5f * image.rimWidth();
    const SDL_Color color = toSdl(image.rimColor());
    const bool whole = image.fillAmount() >= 1.0f;
    // A whole disc skips the apex, which would otherwise add two spokes to its rim.
    const std::size_t first = whole ? 1 : 0;  // a part sector is closed through its apex
    const std::size_t count = rim_.size() - first;
    const float dash = image.rimDash();
    float walked = 0.0f;  // along the rim, for the dashes
    for (std::size_t k = 0; k < count; ++k) {
        const Vec2 from = rim_[first + k];
        const Vec2 to = rim_[first + (k + 1) % count];
        if (dash <= 0.0f) {
            addSegment(from, to, halfWidth, color);
            continue;
        }
        walked = addDashes(from, to, walked, dash, halfWidth, color);
    }
}

// Draws the dashed part of one side of the rim and returns the distance walked so far, so that the
// pattern runs on round the corners instead of starting afresh at each point.
float Renderer::addDashes(Vec2 from, Vec2 to, float walked, float dash, float halfWidth,
                          SDL_Color color) {
    const float length = distance(from, to);
    if (length <= 0.0f) return walked;
    const Vec2 along = (to - from) * (1.0f / length);
    // Each piece's caps reach half the width beyond its ends: the pieces are drawn that much
    // shorter, so that line and gap show equally long.
    const float on = std::max(1.0f, dash - 2.0f * halfWidth);
    const float period = 2.0f * dash;
    float at = 0.0f;
    while (at < length) {
        // With those numbers a side 25 long is walked as 6 drawn, 14 left out and 5 drawn; the
        // next side starts at phase 5 and finishes the dash with 1 more.
        const float phase = std::fmod(walked + at, period);
        const bool drawn = phase < on;
        const float run = std::min(length - at, (drawn ? on : period) - phase);
        if (drawn) addSegment(from + along * at, from + along * (at + run), halfWidth, color);
        at += run;
    }
    return walked + length;
}

void Renderer::cutToReach(const FilledImage& image, const Pose& pose, Vec2 min, Vec2 size) {
    const auto toWorld = [&](Vec2 unit) {
        return pose.apply(Vec2{min.x + unit.x * size.x, min.y + unit.y * size.y});
    };
    const Vec2 apex = toWorld(fan_[0]);
    for (std::size_t i = 1; i < fan_.size(); ++i) {
        // Pull the point in along its ray from the apex, picture and all, to the reach.
        const Vec2 out = toWorld(fan_[i]) - apex;
        const float length = out.length();
        const float reach = image.reachToward(out);
        // The reach is in world units and the fan in fractions of the picture, but a pose keeps
        // ratios along a ray, so the ratio carries over: a point 4 away with a reach of 3 moves to
        // three quarters of its way. The length test keeps the division from zero.
        if (length > 1e-6f && reach < length)
            fan_[i] = fan_[0] + (fan_[i] - fan_[0]) * (reach / length);
    }
}

// Draws a radial picture without sampling it turned: from an upright copy cut into rows when
// drawRuns can, otherwise as rings of coloured triangles.
template <class ToScreen>
bool Renderer::drawRadial(const FilledImage& image, const RadialProfile& profile,
                          const ToScreen& toScreen) {
    const Vec2 centre{0.5f, 0.5f};
    sector_.clear();
    sector_.centre = toScreen(centre);
    Vec2 low = sector_.centre, high = sector_.centre;
    for (std::size_t i = 1; i < fan_.size(); ++i) {
        const Vec2 out = fan_[i] - centre;
        const float length = out.length();
        if (length <= 1e-6f) continue;
        // Radii as the profile counts them: 1 is half the picture's side.
        const Vec2 edge = toScreen(centre + out * (0.5f / length)) - sector_.centre;
        // A fan point 0.3 from the centre lies at radius 0.6. Nothing is drawn past the profile's
        // end, where the picture is clear.
        const float shown = std::min(2.0f * length, profile.outer());
        sector_.edges.push_back(edge);
        sector_.shown.push_back(shown);
        const Vec2 reached = sector_.centre + edge * shown;
        low = {std::min(low.x, reached.x), std::min(low.y, reached.y)};
        high = {std::max(high.x, reached.x), std::max(high.y, reached.y)};
    }
    thinRoundEdge(sector_, profile.outer(), kRingStepDegrees);
    const Vec2 box[2] = {low, high};
    if (sector_.edges.size() < 2 || !onScreen(box, 2)) return true;  // nothing to show
    if (drawRuns(image)) return true;
    rings_.clear();
    appendRings(sector_, profile, image.color(), rings_);
    const AtlasPlace* white = flat();
    useTexture(white ? white->texture : nullptr);
    // The middle of the white picture for every vertex, so that the colour comes from the vertices
    // alone.
    const Vec2 uv = white ? atlasUv(*white, {0.5f, 0.5f}) : Vec2{};
    const int first = static_cast<int>(vertices_->size());
    for (const ColouredPoint& p : rings_.points) addVertex(p.at, uv, toSdl(p.colour));
    for (const int i : rings_.indices) indices_->push_back(first + i);
    closePiece();
    return true;
}

// Draws the sector as rows of pixels cut from an upright copy of the picture; false, with nothing
// added, when the shape or the cache does not allow it.
bool Renderer::drawRuns(const FilledImage& image) {
    // The picture's side on the screen, the same every way or it is not upright-able.
    const float across = 2.0f * sector_.edges.front().length();
    const int side = static_cast<int>(std::lround(across));
    // A picture squashed or stretched on the screen has edges of differing length, and one round
    // copy cannot stand for it; a pixel of difference across is let pass.
    for (const Vec2 edge : sector_.edges)
        if (std::fabs(2.0f * edge.length() - across) > 1.0f) return false;
    // Tinted in the copy: copied untinted, its runs cost least. The picture is its own mirror
    // image both ways: one quarter of it is kept, the rest drawn mirrored from it.
    const AtlasPlace* quarter =
        textures_.quarterAtSize(image.sprite()->image, side, toSdl(image.color()));
    if (!quarter) return false;
    const int half = side / 2;
    // A row or column of the whole copy, from its top left, as one of the quarter.
    const auto inQuarter = [&](int at) { return (at >= half ? at : side - 1 - at) - half; };
    const SDL_Color tint{255, 255, 255, 255};
    sectorRuns(sector_, viewport_, runs_, runScratch_);
    // The copy sits pixel for pixel on the screen pixels around the centre.
    const int left =
        static_cast<int>(std::lround(sector_.centre.x - 0.5f * static_cast<float>(side)));
    const int bottom =
        static_cast<int>(std::lround(sector_.centre.y - 0.5f * static_cast<float>(side)));
    for (const PixelRun& run : runs_) {
        // Within the copy: the outline may round a pixel beyond it.
        if (run.row < bottom || run.row >= bottom + side) continue;
        const int from = std::max(run.left, left), to = std::min(run.right, left + side);
        if (to <= from) continue;
        // Runs count rows up from the bottom, the copy counts them down from its top.
        const int v = inQuarter(bottom + side - 1 - run.row);
        const int middle = left + half;
        // A run is split at the middle column. With a side of 8 and left = 100, the run 102 to 107
        // becomes two mirrored pixels from column 1 down to 0, then three straight ones from 0 to
        // 2.
        if (from < middle)
            addPixelRect(*quarter, from, run.row, std::min(to, middle) - from, 1,
                         inQuarter(from - left), v, tint, true);
        if (to > middle) {
            const int start = std::max(from, middle);
            addPixelRect(*quarter, start, run.row, to - start, 1, start - middle, v, tint);
        }
    }
    return true;
}

void Renderer::drawInterface(Scene& scene) {
    const UiRect* focused = nullptr;
    for (Component* c : scene.activeOfClasses({UiRect::classTag()})) {
        const UiRect* rect = firstOfItsObject<UiRect>(*c);
        if (!rect) continue;
        const SceneObject& object = rect->object();
        if (const UiImage* image = object.getComponent<UiImage>(); image && image->enabled())
            drawImage(*image, *rect);
        if (const UiText* text = object.getComponent<UiText>(); text && text->enabled())
            drawText(*text, *rect);
        const UiButton* button = object.getComponent<UiButton>();
        const UiSlider* slider = object.getComponent<UiSlider>();
        if ((button && button->focused()) || (slider && slider->focused())) focused = rect;
    }
    // Drawn after the whole interface so that no later element covers it; if several elements
    // claim the focus, the last one found gets the ring.
    if (focused) drawFocusRing(*focused);
}

void Renderer::addFlatRect(Vec2 min, Vec2 max, SDL_Color color) {
    Vec2 corners[4];
    rectCorners(min, max, corners);
    Vec2 uvs[4];
    rectUvs(0, 1, 0, 1, false, false, uvs);
    addQuad(flat(), corners, uvs, color);
}

// Draws a light frame between two dark ones, so that it stands out on any background. At a scale
// of 1 they lie from 7 to 5, 5 to 2 and 2 to 0 pixels outside the rectangle, which itself stays
// uncovered.
void Renderer::drawFocusRing(const UiRect& rect) {
    const ScreenRect area = rect.screenRect(viewport_);
    const float scale = rect.pixelScale(viewport_);
    const float light = std::max(2.0f, std::round(3.0f * scale));
    const float dark = std::max(1.0f, std::round(2.0f * scale));
    const auto ring = [&](float out, float width, SDL_Color color) {
        const Vec2 lo = area.min - Vec2{out, out}, hi = area.max() + Vec2{out, out};
        addFlatRect(lo, {hi.x, lo.y + width}, color);
        addFlatRect({lo.x, hi.y - width}, hi, color);
        // The upright sides stop short of the top and bottom bars: overlapping translucent corners
        // would be blended twice and show darker.
        addFlatRect({lo.x, lo.y + width}, {lo.x + width, hi.y - width}, color);
        addFlatRect({hi.x - width, lo.y + width}, {hi.x, hi.y - width}, color);
    };
    ring(light + 2.0f * dark, dark, {10, 12, 16, 230});
    ring(light + dark, light, {255, 214, 90, 255});
    ring(dark, dark, {10, 12, 16, 230});
}

void Renderer::drawImage(const UiImage& image, const UiRect& rect) {
    const ScreenRect area = rect.screenRect(viewport_);
    if (area.size.x <= 0 || area.size.y <= 0) return;
    Vec2 whole[4];
    rectCorners(area.min, area.max(), whole);
    // An image without a sprite is a flat rectangle in its own colour; one whose sprite has no
    // place in the atlas is left out.
    const AtlasPlace* piece =
        image.sprite() ? placeFor(image.sprite()->image, true, area.size) : flat();
    if (image.sprite() && !piece) return;
    Color color = image.color();
    if (const UiButton* button = image.object().getComponent<UiButton>())
        color = multiply(color, button->tint());
    const SDL_Color tint = toSdl(color);
    const float fill = clamp01(image.fillAmount());

    if (image.fillMethod() == ImageFillMethod::Radial) {
        radialFillFan(fill, image.fillOrigin(), image.clockwise(), fan_);
        if (fan_.size() < 3) return;
        fanScreen_.clear();
        fanUv_.clear();
        for (const Vec2 unit : fan_) {
            fanScreen_.push_back(
                {area.min.x + unit.x * area.size.x, area.min.y + unit.y * area.size.y});
            fanUv_.push_back({unit.x, 1.0f - unit.y});
        }
        addFan(piece, fanScreen_, fanUv_, tint);
        return;
    }
    float u0 = 0.0f, u1 = 1.0f;
    // The same fractions cut both the rectangle and the picture, so the picture is uncovered, not
    // squeezed: a fill of 0.25 from the right shows u from 0.75 to 1 in the right quarter. Methods
    // other than radial and horizontal ignore the amount.
    if (image.fillMethod() == ImageFillMethod::Horizontal) {
        if (fill <= 0.0f) return;
        if (image.fillOrigin() == FillOrigin::Right)
            u0 = 1.0f - fill;
        else
            u1 = fill;
    }
    Vec2 corners[4];
    rectCorners({area.min.x + u0 * area.size.x, area.min.y},
                {area.min.x + u1 * area.size.x, area.max().y}, corners);
    Vec2 uvs[4];
    rectUvs(u0, u1, 0, 1, false, false, uvs);
    addQuad(piece, corners, uvs, tint);
}

void Renderer::drawText(const UiText& text, const UiRect& rect) {
    const int pixels =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize()) *
                                                 rect.pixelScale(viewport_))));
    const ScreenRect area = rect.screenRect(viewport_);
    // 0 is what unwrapped text passes, so an area narrower than a pixel passes 1 to remain
    // wrapped.
    const int wrapWidth = text.wrap() ? std::max(1, static_cast<int>(area.size.x)) : 0;
    const TextureCache::LineAlign lines =
        text.alignment() == TextAlignment::Center  ? TextureCache::LineAlign::Center
        : text.alignment() == TextAlignment::Right ? TextureCache::LineAlign::Right
                                                   : TextureCache::LineAlign::Left;
    const TextureCache::TextTexture* rendered =
        textures_.text(text.text(), pixels, wrapWidth, lines);
    if (!rendered) return;
    const Vec2 size{static_cast<float>(rendered->width), static_cast<float>(rendered->height)};
    float left = area.min.x;
    if (text.alignment() == TextAlignment::Center) left = area.centre().x - size.x * 0.5f;
    if (text.alignment() == TextAlignment::Right) left = area.max().x - size.x;
    // Whole pixels, so that the rendered letters are copied texel for pixel. The block is centred
    // vertically whatever its alignment.
    const Vec2 min{std::round(left), std::round(area.centre().y - size.y * 0.5f)};
    Vec2 corners[4];
    rectCorners(min, min + size, corners);
    Vec2 uvs[4];
    rectUvs(0, 1, 0, 1, false, false, uvs);
    // A button's label is dimmed or pressed with its button.
    Color color = text.color();
    if (const UiButton* button = text.object().getComponentInParent<UiButton>())
        color = multiply(color, button->tint());
    addQuad(&rendered->place, corners, uvs, toSdl(color));
}

void Renderer::drawCursor() {
    const Cursor& cursor = sources_.cursor;
    if (!cursor.custom()) return;
    const AtlasPlace* piece = textures_.picture(cursor.picture);
    if (!piece) return;
    const Vec2 mouse = sources_.input.mousePosition();
    const Vec2 size{static_cast<float>(cursor.picture->width),
                    static_cast<float>(cursor.picture->height)};
    // The hotspot is measured down from the picture's top but screen positions run up: with the
    // mouse at (100, 200) and a hotspot of (4, 6), the top left is (96, 206).
    const Vec2 topLeft{mouse.x - cursor.hotspot.x, mouse.y + cursor.hotspot.y};
    Vec2 corners[4];
    rectCorners({topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}, corners);
    Vec2 uvs[4];
    rectUvs(0, 1, 0, 1, false, false, uvs);
    addQuad(piece, corners, uvs, {255, 255, 255, 255});
}

// Tests the points' bounding box, so a turned shape just past a corner may still count as visible,
// while nothing visible is refused. No points at all give false.
bool Renderer::onScreen(const Vec2* points, std::size_t count) const {
    Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (std::size_t i = 0; i < count; ++i) {
        low = {std::min(low.x, points[i].x), std::min(low.y, points[i].y)};
        high = {std::max(high.x, points[i].x), std::max(high.y, points[i].y)};
    }
    return high.x >= 0 && high.y >= 0 && low.x <= viewport_.x && low.y <= viewport_.y;
}

void Renderer::useTexture(const PixelImage* texture) {
    // Flushed before the change, because flush counts and draws the waiting geometry under
    // batchTexture_.
    if (texture != batchTexture_) flush();
    batchTexture_ = texture;
}

void Renderer::addVertex(Vec2 screen, Vec2 uv, SDL_Color color) {
    vertices_->push_back({{screen.x, viewport_.y - screen.y}, color, {uv.x, uv.y}});
}

// Goes from fractions of one picture to fractions of the atlas texture holding it: the middle of a
// picture 64 wide at x = 128 in a texture 1024 wide is 160 / 1024.
Vec2 Renderer::atlasUv(const AtlasPlace& place, Vec2 uv) {
    return {(static_cast<float>(place.x) + uv.x * static_cast<float>(place.width)) /
                static_cast<float>(place.textureWidth),
            (static_cast<float>(place.y) + uv.y * static_cast<float>(place.height)) /
                static_cast<float>(place.textureHeight)};
}

const AtlasPlace* Renderer::flat() {
    return textures_.white();
}

// Covers an upright quad with copies of a ready coloured square, cutting the last column and row:
// a width of 100 with squares of 64 takes 64 and then 36. The vertices stay white because the
// colour is already in the square.
void Renderer::addFlatTiles(const AtlasPlace& square, const Vec2 (&corners)[4]) {
    const Vec2 size = uprightSize(corners);
    const int left = static_cast<int>(std::lround(std::min(corners[0].x, corners[1].x)));
    const int bottom = static_cast<int>(std::lround(std::min(corners[0].y, corners[3].y)));
    const int right = left + static_cast<int>(std::lround(size.x));
    const int top = bottom + static_cast<int>(std::lround(size.y));
    for (int y = bottom; y < top; y += square.height)
        for (int x = left; x < right; x += square.width)
            addPixelRect(square, x, y, std::min(square.width, right - x),
                         std::min(square.height, top - y), 0, 0, {255, 255, 255, 255});
}

void Renderer::addQuad(const AtlasPlace* piece, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                       SDL_Color color) {
    // Flat colour stretched or tinted costs the rasteriser several times what a square of
    // the colour copied pixel for pixel costs.
    if (piece && upright(corners) && piece == textures_.white())
        if (const AtlasPlace* square = textures_.flatSquare(color))
            return addFlatTiles(*square, corners);
    // Has to precede reading the vertex count: a change of texture may flush, which empties the
    // ground's buffers, and an index base read earlier would point past the new vertices.
    useTexture(piece ? piece->texture : nullptr);
    const int first = static_cast<int>(vertices_->size());
    const auto uvOf = [&](int i) { return piece ? atlasUv(*piece, uvs[i]) : Vec2{}; };
    if (upright(corners)) {
        // On whole pixels (neighbours share their edges still), so that the rasteriser draws
        // the two triangles as one upright rectangle copied row by row.
        for (const int i : {3, 2, 1, 0})
            addVertex({std::round(corners[i].x), std::round(corners[i].y)}, uvOf(i), color);
    } else {
        for (int i = 0; i < 4; ++i) addVertex(corners[i], uvOf(i), color);
    }
    // The triangles share the diagonal from 0 to 2 and leave out opposite corners, which the
    // rasteriser requires before it treats them as one rectangle.
    for (const int i : {0, 1, 2, 0, 2, 3}) indices_->push_back(first + i);
    closePiece();
}

void Renderer::addPixelRect(const AtlasPlace& piece, int left, int bottom, int width, int height,
                            int u, int v, SDL_Color color, bool mirrored) {
    useTexture(piece.texture);
    const int first = static_cast<int>(vertices_->size());
    // Whole pixels, top left first as the screen counts it (origin top left), then clockwise;
    // texture coordinates on the texels' edges, so that each pixel's centre falls in the middle
    // of its texel.
    const auto along = [](int texel, int start, int textureSize) {
        return static_cast<float>(start + texel) / static_cast<float>(textureSize);
    };
    const float top = viewport_.y - static_cast<float>(bottom + height);
    const float x[2] = {static_cast<float>(left), static_cast<float>(left + width)};
    const float y[2] = {top, top + static_cast<float>(height)};
    // u is the texel under the leftmost pixel either way. Mirrored with u = 1 and a width of 2,
    // the edges run from 2 down to 0, so the pixel centres read 1.5 and 0.5: texel 1, then texel
    // 0.
    const float s[2] = {along(mirrored ? u + 1 : u, piece.x, piece.textureWidth),
                        along(mirrored ? u + 1 - width : u + width, piece.x, piece.textureWidth)};
    const float t[2] = {along(v, piece.y, piece.textureHeight),
                        along(v + height, piece.y, piece.textureHeight)};
    for (const auto& [i, j] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}})
        vertices_->push_back({{x[i], y[j]}, color, {s[i], t[j]}});
    for (const int i : {0, 1, 2, 0, 2, 3}) indices_->push_back(first + i);
    closePiece();
}

void Renderer::addFan(const AtlasPlace* piece, const std::vector<Vec2>& screen,
                      const std::vector<Vec2>& uvs, SDL_Color color) {
    useTexture(piece ? piece->texture : nullptr);
    const int first = static_cast<int>(vertices_->size());
    for (std::size_t i = 0; i < screen.size(); ++i)
        addVertex(screen[i], piece ? atlasUv(*piece, uvs[i]) : Vec2{}, color);
    // Every triangle starts at the first point, so the outline must be visible whole from there;
    // fewer than three points add none.
    for (int i = 1; i + 1 < static_cast<int>(screen.size()); ++i) {
        indices_->push_back(first);
        indices_->push_back(first + i);
        indices_->push_back(first + i + 1);
    }
    closePiece();
}

// A batch without a texture counts as a draw but not as a texture; each texture counts once a
// frame however many batches use it.
void Renderer::countDraw(const PixelImage* texture) {
    ++frame_.drawCalls;
    if (!texture ||
        std::find(frameTextures_.begin(), frameTextures_.end(), texture) != frameTextures_.end())
        return;
    frameTextures_.push_back(texture);
    ++frame_.textures;
}

// Ends the current batch. For the screen this only counts it and moves batchStart_ past its
// indices, as the list keeps the geometry until it is drawn; for the ground picture it rasterises
// right away, and the emptied buffers bring batchStart_ back to 0. With no new indices nothing is
// counted.
void Renderer::flush() {
    if (indices_->size() > batchStart_) {
        countDraw(batchTexture_);
        // The screen's batches are drawn from its list when the frame ends.
        if (intoFloors_)
            raster_.draw(canvas_, batchTexture_, vertices_->data(),
                         static_cast<int>(vertices_->size()), indices_->data(),
                         static_cast<int>(indices_->size()));
    }
    if (intoFloors_) {
        vertices_->clear();
        indices_->clear();
    }
    batchStart_ = indices_->size();
}

}  // namespace engine
