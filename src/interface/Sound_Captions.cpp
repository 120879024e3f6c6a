/*
 * Turns newly raised sound cues into captions, once per late frame. Each tick takes in the cues
 * past the last one seen, drops placed ones that come out silent at the camera, merges the rest
 * into the heard list, forgets the expired and lays out what remains. Only the heard list and the
 * cue cursor carry meaning between frames; the shown captions and keep-out boxes are rebuilt from
 * them, and caption number i goes to row object i. Taking cues in must come before the layout, or
 * a new caption would wait a frame.
 */
#include "interface/Sound_Captions.h"

#include <algorithm>

#include "engine/audio/SoundPlacement.h"
#include "engine/content/Settings.h"
#include "engine/content/TextTable.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/draw/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

namespace {

// The plate's width from its text: an average glyph of the font is a little over half its size
// wide; the padding keeps the text off the plate's ends.
constexpr float kGlyphWidth = 0.58f;
constexpr float kPadding = 28.0f;
constexpr float kRowHeight = 1.7f;  // of the font size
constexpr float kPlateAlpha = 0.8f;
// Widgets this large are backdrops (the pause shade, the options screen), not read-outs.
constexpr float kBackdropShare = 0.6f;

// Counts UTF-8 characters rather than bytes by skipping continuation bytes, whose top two bits are
// 10. "×3" is the bytes C3 97 33; 97 is skipped, so the result is 2.
std::size_t glyphs(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Walks up the parent chain starting at the object itself, so the root counts as being below
// itself.
bool isBelow(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

void Sound_Captions::describe(engine::Describer& v) {
    v.field("rows", rows);
    v.field("holdSeconds", holdSeconds);
    v.field("fadeSeconds", fadeSeconds);
    v.field("mergeDistance", mergeDistance);
    v.field("fontSize", fontSize);
    v.field("margin", margin);
    v.field("lift", lift);
    v.field("top", top);
    v.field("pointerClearance", pointerClearance);
}

// Each problem is added to the list instead of stopping at the first, so one check reports them
// all.
void Sound_Captions::checkFields(std::vector<engine::FieldProblem>& problems) const {
    const auto within = [&](float value, float low, float high, const char* field) {
        // Written as a negated range test so that NaN, which fails both comparisons, is reported
        // too. The message prints the limits as integers, so limits passed here should be whole
        // numbers.
        if (!(value >= low && value <= high))
            problems.push_back({field, "must be from " + std::to_string(static_cast<int>(low)) +
                                           " to " + std::to_string(static_cast<int>(high))});
    };
    if (rows.empty()) problems.push_back({"rows", "the captions need at least one row"});
    for (const engine::Ref<engine::SceneObject>& row : rows)
        if (!row || !row->getComponent<engine::UiRect>() ||
            !row->getComponentInChildren<engine::UiText>(true))
            problems.push_back({"rows", "every row needs a UiRect and a UiText below it"});
    within(holdSeconds, 0.0f, 30.0f, "holdSeconds");
    // Zero is excluded, unlike for the hold time, because layOut divides by fadeSeconds.
    if (!(fadeSeconds > 0.0f && fadeSeconds <= 30.0f))
        problems.push_back({"fadeSeconds", "must be above 0 and at most 30 seconds"});
    within(mergeDistance, 0.0f, 1000.0f, "mergeDistance");
    if (fontSize < 8 || fontSize > 96) problems.push_back({"fontSize", "must be from 8 to 96"});
    within(margin, 0.0f, 200.0f, "margin");
    within(lift, -200.0f, 200.0f, "lift");
    within(top, 0.0f, 720.0f, "top");
    within(pointerClearance, 0.0f, 400.0f, "pointerClearance");
}

void Sound_Captions::onStart() {
    // Starts from the newest cue, so sounds raised before this component started get no caption.
    seen_ = scene().soundCues().latest();
    hideRows();
}

// ---------------------------------------------------------------------------------------------
// What was heard

void Sound_Captions::onLateFrameTick() {
    const engine::SoundCues& cues = scene().soundCues();
    if (!scene().settings().captions()) {
        // The cursor keeps moving while captions are off, so switching them on does not bring up a
        // backlog of old sounds.
        seen_ = cues.latest();
        // True only on the first tick after captions go off with something listed; after that both
        // lists are empty and the rows are left alone.
        if (!heard_.empty() || !shown_.empty()) {
            heard_.clear();
            shown_.clear();
            hideRows();
        }
        return;
    }
    const engine::Camera* camera = engine::Camera::main(scene());
    // With no camera, placed sounds are measured from the world origin.
    const engine::Vec2 listener = camera ? camera->object().position().xy() : engine::Vec2{};
    cues.readSince(seen_, [&](const engine::SoundCue& cue) {
        // A cue without a place is heard everywhere alike, so distance cannot silence it.
        if (cue.placed && engine::placeSound(cue.position, listener).volume <= 0.0f) return;
        take(cue.caption, cue.position, cue.placed);
    });
    const float now = scene().time().now;
    forgetOld(now);
    layOut(now);
}

// Either counts a sound onto an existing caption or adds a new one. They match when the key is the
// same and both are unplaced, or both are placed within mergeDistance of each other.
void Sound_Captions::take(const std::string& key, engine::Vec2 position, bool placed) {
    const float now = scene().time().now;
    for (Heard& h : heard_) {
        const bool samePlace =
            !placed ? !h.placed : h.placed && distance(h.position, position) <= mergeDistance;
        if (h.key != key || !samePlace) continue;
        h.count += 1;
        h.last = now;
        // The caption moves to the newest sound, so a moving source keeps merging. With a
        // mergeDistance of 25, sounds at 0, 20 and 40 along a line share one caption although the
        // first and last are 40 apart.
        h.position = position;
        return;
    }
    // With no rows the size test below would hold for an empty list, and erasing the end iterator
    // is undefined.
    if (rows.empty()) return;
    if (heard_.size() >= rows.size()) {
        // The line heard longest ago gives way.
        const auto oldest =
            std::min_element(heard_.begin(), heard_.end(),
                             [](const Heard& a, const Heard& b) { return a.last < b.last; });
        heard_.erase(oldest);
    }
    heard_.push_back({key, position, placed, 1, now, now});
}

// An entry lives for the hold plus the fade after its last repeat, 3.3 seconds at the defaults,
// which is when layOut's opacity reaches zero.
void Sound_Captions::forgetOld(float now) {
    std::erase_if(heard_, [&](const Heard& h) { return now - h.last > holdSeconds + fadeSeconds; });
}

// ---------------------------------------------------------------------------------------------
// Where they show

float Sound_Captions::plateWidth(const std::string& text, int fontSize) {
    return static_cast<float>(glyphs(text)) * kGlyphWidth * static_cast<float>(fontSize) + kPadding;
}

float Sound_Captions::plateHeight(int fontSize) {
    return kRowHeight * static_cast<float>(fontSize);
}

// Screen pixels per reference pixel. The layout works in screen pixels, so fields are multiplied
// by this on the way in and showRow divides by it on the way out.
float Sound_Captions::scale() const {
    return engine::UiRect::scaleFor(scene().screenSize());
}

// Collects the screen boxes captions should avoid. It has to run anew before each layout, since
// layOut appends its own captions to the same list.
void Sound_Captions::gatherKeepOut() {
    keepOut_.clear();
    const engine::Vec2 screen = scene().screenSize();
    for (engine::Component* c : scene().activeOfClasses({engine::UiRect::classTag()})) {
        const auto& rect = static_cast<const engine::UiRect&>(*c);
        // The captions' own rows are left out, or last frame's plates would push this frame's
        // captions away.
        if (!rect.isActiveAndEnabled() || isBelow(rect.object(), object())) continue;
        const auto* image = rect.object().getComponent<engine::UiImage>();
        const auto* text = rect.object().getComponent<engine::UiText>();
        // A fully transparent image or an empty text covers nothing a player reads, so it takes no
        // space.
        const bool drawn = (image && image->isActiveAndEnabled() && image->color().a > 0.0f) ||
                           (text && text->isActiveAndEnabled() && !text->text().empty());
        if (!drawn) continue;
        const engine::ScreenRect box = rect.screenRect(screen);
        // Both sides must reach the share: on a 1280 by 720 screen, 768 by 432 pixels. A thin bar
        // across the full width therefore still counts as a read-out.
        if (box.size.x >= screen.x * kBackdropShare && box.size.y >= screen.y * kBackdropShare)
            continue;
        keepOut_.push_back(box);
    }
    const float clearance = pointerClearance * scale();
    if (clearance > 0.0f) {
        const engine::Vec2 pointer = scene().input().mousePosition();
        // A square centred on the pointer, given by its lowest corner and its size, twice the
        // clearance on a side.
        keepOut_.push_back({pointer - engine::Vec2(clearance, clearance),
                            engine::Vec2(2.0f * clearance, 2.0f * clearance)});
    }
}

void Sound_Captions::layOut(float now) {
    shown_.clear();
    if (heard_.empty()) return hideRows();
    gatherKeepOut();
    const float px = scale();
    const CaptionFrame frame{scene().screenSize(), margin * px, lift * px, top * px, 6.0f * px};
    const engine::Camera* camera = engine::Camera::main(scene());
    for (const Heard& h : heard_) {
        const engine::Vec2 source = h.placed && camera
                                        ? camera->worldToScreen(engine::Vec3(h.position, 0.0f))
                                        : engine::Vec2{};
        // The arrow belongs in the text, so the text's width is known only once placed: place it
        // for the widest form first.
        const CaptionPlace guess =
            placeCaption(source, h.placed && camera, {0.0f, 0.0f}, frame, {});
        Shown caption;
        caption.key = h.key;
        caption.count = h.count;
        caption.text = textOf(h, guess);
        const engine::Vec2 size =
            engine::Vec2{plateWidth(caption.text, fontSize), plateHeight(fontSize)} * px;
        const CaptionPlace place = placeCaption(source, h.placed && camera, size, frame, keepOut_);
        caption.box = place.box;
        caption.offScreen = place.offScreen;
        const float age = now - h.last;
        // Full until the hold ends, then a straight fall. With a hold of 2.5 and a fade of 0.8, an
        // age of 2.9 gives 1 - 0.4 / 0.8 = 0.5.
        caption.opacity = age <= holdSeconds
                              ? 1.0f
                              : std::clamp(1.0f - (age - holdSeconds) / fadeSeconds, 0.0f, 1.0f);
        // Each placed caption becomes an obstacle for the next, so entries earlier in heard_ get
        // first choice of room.
        keepOut_.push_back(place.box);
        shown_.push_back(std::move(caption));
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row < shown_.size())
            showRow(row, shown_[row]);
        else if (rows[row])
            rows[row]->setActive(false);
    }
}

// A single sound shows its plain text; from the second on the count is worked in through the text
// table, so the wording stays translatable. The arrow is added last, outside the repeated form.
std::string Sound_Captions::textOf(const Heard& heard, const CaptionPlace& place) const {
    const engine::TextTable& texts = scene().texts();
    std::string words = texts.text(heard.key);
    if (heard.count > 1)
        words = texts.format("caption.repeated",
                             {{"caption", words}, {"count", std::to_string(heard.count)}});
    if (!place.offScreen) return words;
    const std::string arrow(arrowToward(place.toward));
    // The arrow stands on the side it points to; up and down lead.
    return place.toward.x > 0.38f ? words + " " + arrow : arrow + " " + words;
}

void Sound_Captions::showRow(std::size_t row, const Shown& caption) {
    engine::SceneObject* object = rows[row].get();
    if (!object) return;
    object->setActive(true);
    const float px = scale();
    if (auto* rect = object->getComponent<engine::UiRect>()) {
        rect->setAnchor(engine::UiAnchor::BottomLeft);
        rect->setPivot({0.5f, 0.5f});
        // The box is in screen pixels from the bottom left, so with this anchor and a centred
        // pivot the offset is simply the box's centre in reference pixels.
        rect->setOffset(caption.box.centre() * (1.0f / px));
        rect->setSize(caption.box.size * (1.0f / px));
    }
    if (auto* plate = object->getComponent<engine::UiImage>()) {
        engine::Color color = plate->color();
        // Only alpha is written, keeping the plate's own colour. Half faded, the plate is at 0.8 *
        // 0.5 = 0.4 while its text is at 0.5.
        color.a = kPlateAlpha * caption.opacity;
        plate->setColor(color);
    }
    if (auto* label = object->getComponentInChildren<engine::UiText>()) {
        if (label->text() != caption.text) label->setText(caption.text);
        label->setFontSize(fontSize);
        engine::Color color = label->color();
        color.a = caption.opacity;
        label->setColor(color);
        if (auto* labelRect = label->object().getComponent<engine::UiRect>())
            labelRect->setSize(caption.box.size * (1.0f / px));
    }
}

void Sound_Captions::hideRows() {
    for (const engine::Ref<engine::SceneObject>& row : rows)
        if (row) row->setActive(false);
}

}  // namespace Tarvolin
