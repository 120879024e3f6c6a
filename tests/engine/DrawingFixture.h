/*
 * Gives drawing tests a pixel canvas, sprites painted in code and a fixture with an engine and an
 * empty scene. A test adds a camera and objects to the scene, calls draw() with a canvas, then
 * compares the canvas's pixels with expected colours. The scale asked of addCamera() holds only if
 * its screen height equals the height of the canvas drawn to.
 */
#pragma once
// Draws tiny scenes into a software surface and reads pixels back (origin bottom left).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/draw/Atlas.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Renderer.h"
#include "support/TestEngine.h"

namespace testing_support {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Lets a failed EXPECT_EQ print the colour's numbers instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

/// A software surface to draw into.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width),
          height_(height),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    // The destructor frees both raw pointers, so a copy would free them twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Renderer* renderer() const { return renderer_; }
    engine::Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    /// The colour at pixel (x, y), y counted from the bottom.
    Rgb at(int x, int y) const {
        // Surface rows run from the top, so y is flipped: with height 120, y = 0 reads row 119.
        // The pitch is in bytes and may exceed width * 4. There is no bounds check; (x, y) must
        // lie inside the canvas.
        const auto* row =
            static_cast<const Uint8*>(surface_->pixels) + (height_ - 1 - y) * surface_->pitch;
        // RGBA32 stores the bytes in the order R, G, B, A on any platform; alpha is left out of
        // the result.
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    int width_, height_;
    // Must stay declared before renderer_, because members are initialised in this order and the
    // renderer is created from the surface.
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

/// The colour of the texel (x, y) of a piece, counted from its top left.
inline Rgb pieceTexel(const engine::AtlasPlace& piece, int x, int y) {
    // Red is in the lowest byte: 0xFF0000FF gives (255, 0, 0).
    const std::uint32_t p = piece.texture->row(piece.y + y)[piece.x + x];
    return {static_cast<int>(p & 255), static_cast<int>((p >> 8) & 255),
            static_cast<int>((p >> 16) & 255)};
}

/// A picture filled with one colour (or two halves, left and right).
inline engine::Sprite solidSprite(Rgb left, Rgb right, int width, int height, float pixelsPerUnit,
                                  engine::Vec2 pivot = {0.5f, 0.5f}) {
    auto image = std::make_shared<engine::ImageAsset>();
    image->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    image->width = width;
    image->height = height;
    image->path = "test/solid.png";
    const auto fill = [&](Rgb c, int x0, int x1) {
        SDL_Rect area{x0, 0, x1 - x0, height};
        SDL_FillRect(image->surface, &area,
                     SDL_MapRGBA(image->surface->format, static_cast<Uint8>(c.r),
                                 static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), 255));
    };
    // An odd width gives the extra column to the right half: width 5 splits into 2 and 3.
    fill(left, 0, width / 2);
    fill(right, width / 2, width);
    auto sprite = std::make_shared<engine::SpriteAsset>();
    sprite->image = image;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    return sprite;
}

inline engine::Sprite solidSprite(Rgb color, int width, int height, float pixelsPerUnit,
                                  engine::Vec2 pivot = {0.5f, 0.5f}) {
    return solidSprite(color, color, width, height, pixelsPerUnit, pivot);
}

/// A disc of one colour in a clear square picture: the same every way from its centre.
inline engine::Sprite discSprite(Rgb color, int side, float pixelsPerUnit) {
    auto image = std::make_shared<engine::ImageAsset>();
    image->surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    image->width = side;
    image->height = side;
    image->path = "test/disc.png";
    const float centre = 0.5f * static_cast<float>(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Distance is measured from the pixel's middle, hence the 0.5. With side 10 the centre
            // is 5 and the radius 4.5, so in row 5 column 0 (about 4.53 away) is clear and column
            // 1 (about 3.54) is filled.
            const bool inside = std::hypot(static_cast<float>(x) + 0.5f - centre,
                                           static_cast<float>(y) + 0.5f - centre) < 0.9f * centre;
            SDL_Rect pixel{x, y, 1, 1};
            // Pixels outside keep the disc's colour and differ only in alpha.
            SDL_FillRect(image->surface, &pixel,
                         SDL_MapRGBA(image->surface->format, static_cast<Uint8>(color.r),
                                     static_cast<Uint8>(color.g), static_cast<Uint8>(color.b),
                                     inside ? 255 : 0));
        }
    auto sprite = std::make_shared<engine::SpriteAsset>();
    sprite->image = image;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

class DrawingTest : public ::testing::Test {
protected:
    // A fixture that overrides this must call it first, as the helpers below need the scene. The
    // 60 degree field of view is the one addCamera() counts on.
    void SetUp() override {
        game = makeEngine(TARVOLIN_ASSETS_DIR);
        game->project().cameraFieldOfView = 60.0f;
        scene = &game->newEmptyScene();
    }

    /// A main camera over (x, y) at the depth that shows `pixelsPerUnit` on the plane z = 0 of a
    /// screen `screenHeight` pixels tall.
    engine::Camera* addCamera(float pixelsPerUnit, float screenHeight, engine::Vec2 at = {}) {
        engine::SceneObject* o = scene->createObject("Camera");
        o->setTag("MainCamera");
        // Half the screen's height in units, divided by the tangent of half the field of view (30
        // of 60 degrees). For 120 pixels at 8 per unit that is 7.5 / 0.577, about 13 units.
        const float depth =
            screenHeight / (2.0f * pixelsPerUnit * std::tan(30.0f * engine::kDegToRad));
        o->setPosition(engine::Vec3(at, -depth));
        auto* camera = o->addComponent<engine::Camera>();
        // Opaque black, the same colour as kBlack.
        camera->setBackground({0, 0, 0, 1});
        return camera;
    }

    // Builds a new Renderer for each call, so nothing that a renderer keeps between frames carries
    // over; a test of kept drawing must hold its own. The stats are returned by value and outlive
    // it.
    engine::Renderer::FrameStats draw(Canvas& canvas) {
        game->setScreenSize(canvas.size());
        engine::Renderer renderer(canvas.renderer(), game->drawSources());
        renderer.draw();
        return renderer.lastFrame();
    }

    std::unique_ptr<engine::Engine> game;
    // Points into the engine held by `game`; null until SetUp() has run.
    engine::Scene* scene = nullptr;
};

}  // namespace testing_support
