#pragma once
// Draws the current scene of a host into an SDL renderer, window or software surface alike: the
// world's sprites, lines and filled images by sorting order (ties in scene order) as the main
// camera sees them, then the interface in scene order, then the game's cursor. The frame is drawn
// on the processor by the game's own rasteriser (see Rasteriser) into the screen's pixels, sent to
// one texture of the screen's size, which is then copied to the target: a window and a picture
// taken headless show the same pixels. Geometry goes through reused buffers; pictures, texts and
// flat colour all come from one atlas (see TextureCache), so consecutive pieces go in one batch
// until the picture they are drawn from has to change.
//
// The floors, the leading run of the draw order made of sprites on one plane up to its last tiled
// one (the ground, the pictures laid on it and a light laid over them all), are drawn into a
// picture a margin larger than the screen and copied to it pixel for pixel each frame, in place of
// the clear; they are drawn anew only when one of them, the zoom, the camera's turn, the background
// or the screen size changes, or when the view leaves the picture. A single frame, a floor that
// changes every frame and a zoom under way are drawn directly.
//
// What costs the rasteriser least is chosen without changing the look: a picture drawn upright at
// a size not its own comes from a copy at that size, sampled pixel for pixel; upright quads go on
// whole pixels; flat colour is copied from a square of its colour; a filled image whose picture
// is radial (see RadialPicture) is drawn as one-pixel-high runs of an upright copy, or as coloured
// rings when it is not drawn upright.

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/draw/Camera.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawSources.h"
#include "engine/draw/PixelImage.h"
#include "engine/draw/Rasteriser.h"
#include "engine/draw/SectorGeometry.h"
#include "engine/draw/TextureCache.h"

namespace engine {

class Component;
class FilledImage;
class LineRenderer;
class Scene;
class SceneObject;
struct Pose;
class SpriteRenderer;
class UiImage;
class UiRect;
class UiText;

class Renderer {
public:
    /// `target` and what `sources` refer to must outlive the renderer; it draws at their screen
    /// size.
    Renderer(SDL_Renderer* target, const DrawSources& sources);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// What one frame drew: its draw calls (each batch of geometry, each copy of the floors,
    /// their redrawing included), the distinct pictures they drew from, the sprites shown by
    /// copying the kept floors, the pixels written by copying and by blending, the pixels of
    /// the screen drawn anew and sent to the target (none when nothing changed) and the screen's.
    struct FrameStats {
        int drawCalls = 0;
        int textures = 0;
        int keptFloors = 0;
        long copiedPixels = 0;
        long blendedPixels = 0;
        long redrawnPixels = 0;
        long screenPixels = 0;
    };

    /// Draws one frame where it differs from the last and copies the screen to the target (does
    /// not present).
    void draw();
    /// The next frame is drawn and sent whole, as if it were the first (the target lost its
    /// pictures, or every frame is to cost what a whole one costs).
    void redrawWhole();
    /// The target lost its textures (its device was reset): the screen's is made anew.
    void screenLost();
    /// The figures of the last frame drawn.
    const FrameStats& lastFrame() const { return lastFrame_; }
    /// The screen as the last frame left it.
    const PixelImage& screen() const { return screenPixels_; }

    TextureCache& textures() { return textures_; }

private:
    enum class Kind : std::uint8_t { SpritePicture, Line, Filled };
    struct WorldItem {
        int order;
        int sequence;
        Kind kind;
        const Component* component;
    };

    /// What decides the pixels of one cached floor.
    struct FloorPiece {
        const SpriteAsset* sprite;
        Color color;
        Vec2 size;
        bool tiled;
        bool flipX, flipY;
        float pose[7];  // its world pose: linear part, translation, z
        bool operator==(const FloorPiece&) const = default;
    };
    struct FloorCache {
        PixelImage image;
        std::uint64_t drawn = 0;  // counts its redrawing
        int width = 0, height = 0;
        Vec2 centre;  // the point of the floors' plane at the texture's centre
        Camera::Projection view;
        Color background;
        std::vector<FloorPiece> pieces;
    };

    /// Where to draw a picture from: when it is drawn upright (`straight`) at a size (`drawn`,
    /// pixels) not its own, a copy at that size, cheap to sample; otherwise the picture.
    const AtlasPlace* placeFor(const Texture& picture, bool straight, Vec2 drawn);
    /// The same for a picture drawn on the quad `corners` (as rectCorners gives them).
    const AtlasPlace* placeFor(const Texture& picture, const Vec2 (&corners)[4]);
    void collectWorld(Scene& scene);
    std::size_t collectFloors();
    bool floorsUnchanged(const Camera::Projection& view, Color background) const;
    bool drawFloorsCached(std::size_t count, const Camera::Projection& view, Color background);
    bool redrawFloors(std::size_t count, const Camera::Projection& view, Color background);
    bool copyFloors(const Camera::Projection& view);
    /// Makes the screen and its texture at the screen's size and starts the frame's list.
    bool beginFrame();
    /// Draws the frame's list where it differs from the last frame's, sends what was drawn to
    /// the screen's texture and copies that to the target.
    void endFrame();
    /// Draws what the list holds so far, before the pictures it is drawn from change.
    void drawListed();
    void upload(const PixelRect& rect);
    /// The geometry since the last piece ends a piece of the screen's list.
    void closePiece();
    void clear(Color background);
    void drawWorld(std::size_t first, const Camera::Projection& view);
    void drawItem(const WorldItem& item, const Camera::Projection& view);
    void drawSprite(const SpriteRenderer& sprite, const Camera::Projection& view);
    void drawTiledSprite(const SpriteRenderer& sprite, const Camera::Projection& view);
    void drawLine(const LineRenderer& line, const Camera::Projection& view);
    void drawFilled(const FilledImage& image, const Camera::Projection& view);
    void cutToReach(const FilledImage& image, const Pose& pose, Vec2 min, Vec2 size);
    /// The sector's edge as screen points: the apex, then its outline as far as the picture shows.
    template <class ToScreen>
    void rimPoints(const FilledImage& image, const RadialProfile* radial, const ToScreen& toScreen);
    void drawRim(const FilledImage& image);
    /// A sector of a radial picture as rings, or as runs of an upright copy on a software
    /// target; false if it has to be drawn as a turned picture after all.
    template <class ToScreen>
    bool drawRadial(const FilledImage& image, const RadialProfile& profile,
                    const ToScreen& toScreen);
    bool drawRuns(const FilledImage& image);
    void drawInterface(Scene& scene);
    void drawImage(const UiImage& image, const UiRect& rect);
    void drawText(const UiText& text, const UiRect& rect);
    /// The keyboard and gamepad focus: a light ring on a dark one, seen on any background.
    void drawFocusRing(const UiRect& rect);
    void addFlatRect(Vec2 min, Vec2 max, SDL_Color color);
    void drawCursor();

    // Geometry in screen pixels with the origin at the bottom left.
    void useTexture(const PixelImage* texture);
    void addVertex(Vec2 screen, Vec2 uv, SDL_Color color);
    /// A point (0 to 1, origin top left) of a piece as a texture coordinate of its texture.
    static Vec2 atlasUv(const AtlasPlace& place, Vec2 uv);
    /// A straight piece of line from `from` to `to`, its ends squared off past them by half a
    /// width.
    void addSegment(Vec2 from, Vec2 to, float halfWidth, SDL_Color color);
    /// The drawn pieces of a dashed line from `from` to `to`, `walked` pixels into the dashes;
    /// returns how far into them it ends.
    float addDashes(Vec2 from, Vec2 to, float walked, float dash, float halfWidth, SDL_Color color);
    /// A quad showing a piece (none: flat colour), `uvs` in the piece from its top left.
    void addQuad(const AtlasPlace* piece, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                 SDL_Color color);
    /// A rectangle of whole pixels (left, bottom, size) showing the texels from (u, v), counted
    /// from the piece's top left, pixel for pixel; `mirrored`, the texels from u leftwards.
    void addPixelRect(const AtlasPlace& piece, int left, int bottom, int width, int height, int u,
                      int v, SDL_Color color, bool mirrored = false);
    void addFan(const AtlasPlace* piece, const std::vector<Vec2>& screen,
                const std::vector<Vec2>& uvs, SDL_Color color);
    /// The white piece for flat colour, else none (drawn untextured).
    const AtlasPlace* flat();
    /// An upright rectangle of flat colour as pieces of a square of its colour copied pixel for
    /// pixel: what a software rasteriser blends fastest.
    void addFlatTiles(const AtlasPlace& square, const Vec2 (&corners)[4]);
    void flush();
    /// Counts one draw call with `texture` (none for untextured geometry) in this frame's figures.
    void countDraw(const PixelImage* texture);
    bool onScreen(const Vec2* points, std::size_t count) const;

    std::vector<Vec2> rim_;  // the last sector's edge on the screen

    SDL_Renderer* target_;
    SDL_Texture* screen_ = nullptr;  // the frame, handed to the target
    PixelImage screenPixels_;        // what it shows
    int screenWidth_ = 0, screenHeight_ = 0;
    DrawList list_;   // this frame's
    DrawList shown_;  // the last frame's, which the screen shows
    bool wholeNext_ = true;
    std::size_t drawnSteps_ = 0;  // of this frame's list, drawn already (whole)
    std::vector<PixelRect> changed_;
    bool screenFailed_ = false;  // said once
    PixelTarget canvas_;         // what is drawn into now: the screen or the floors
    Rasteriser raster_;
    DrawSources sources_;
    TextureCache textures_;
    Vec2 viewport_;
    std::vector<WorldItem> items_;
    // The screen's geometry goes to its list; the floors' is drawn batch by batch.
    std::vector<SDL_Vertex> floorVertices_;
    std::vector<int> floorIndices_;
    std::vector<SDL_Vertex>* vertices_ = &list_.vertices;
    std::vector<int>* indices_ = &list_.indices;
    bool intoFloors_ = false;
    std::size_t batchStart_ = 0;  // the first index of the batch under way
    const PixelImage* batchTexture_ = nullptr;
    std::vector<Vec2> fan_;
    std::vector<Vec2> fanScreen_;
    std::vector<Vec2> fanUv_;
    FloorCache floors_;
    std::vector<FloorPiece> floorPieces_;  // this frame's floors
    std::vector<FloorPiece> stillPieces_;  // the last frame's
    Camera::Projection stillView_;         // the last frame's view
    std::vector<Vec2> fanScratch_;
    SectorShape sector_;
    ColouredMesh rings_;
    std::vector<PixelRun> runs_;
    RunCrossings runScratch_;
    FrameStats frame_;
    FrameStats lastFrame_;
    std::vector<const PixelImage*> frameTextures_;  // the distinct ones of this frame
};

}  // namespace engine
