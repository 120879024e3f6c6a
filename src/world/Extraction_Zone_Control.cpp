/*
 * Turns the state of the VIP and the hub into panel texts, colours and timed comments, and answers
 * the player's soldier standing in the zone. onFrameTick polls Target and the hub found in
 * onStart, while onTriggerStays picks between a comment and the end-of-mission offer. Both paths
 * compete for Wait: a comment holds it until the wait routine lowers it, an offer keeps it.
 */
#include "world/Extraction_Zone_Control.h"

#include "enemy/Enemy_Control.h"
#include "engine/content/TextTable.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "interface/UI_menu.h"
#include "world/Scene_Control.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

// The mission texts, by their keys in the text table (assets/lang).
constexpr const char* kCompleted = "mission.completed";
constexpr const char* kFailed = "mission.failed";
constexpr const char* kAlarm = "mission.alarm";
constexpr const char* kReinforcements = "mission.reinforcements";
constexpr const char* kTargetLeft = "mission.target_left";
constexpr const char* kNotCompleted = "mission.not_completed";

}  // namespace

void Extraction_Zone_Control::describe(engine::Describer& v) {
    v.field("Target", Target);
    v.field("imgObjectives", imgObjectives);
    v.field("imgLevelAlarm", imgLevelAlarm);
    v.field("textObjectives", textObjectives);
    v.field("textLevelAlarm", textLevelAlarm);
    v.field("TextObjectCommentObjectives", TextObjectCommentObjectives);
    v.state("Wait", Wait);
    v.state("reinforcText", reinforcText);
    v.state("leftZoneText", leftZoneText);
    v.state("sceneControl", sceneControl);
    // showComment starts the routine by this name, so the two strings must match.
    v.routine("wait", &Extraction_Zone_Control::wait);
}

void Extraction_Zone_Control::checkFields(std::vector<engine::FieldProblem>& problems) const {
    const auto require = [&](bool bound, const char* field, const char* what) {
        if (!bound) problems.push_back({field, std::string("the extraction zone needs ") + what});
    };
    require(bool(Target), "Target", "the VIP's Enemy_Control");
    require(bool(imgObjectives), "imgObjectives", "the objective indicator image");
    require(bool(imgLevelAlarm), "imgLevelAlarm", "the alarm indicator image");
    require(bool(textObjectives), "textObjectives", "the objective text");
    require(bool(textLevelAlarm), "textLevelAlarm", "the alarm text");
    require(bool(TextObjectCommentObjectives), "TextObjectCommentObjectives",
            "the comment line text");
}

void Extraction_Zone_Control::onStart() {
    sceneControl = Scene_Control::find(scene());
}

void Extraction_Zone_Control::onFrameTick() {
    // Runs each frame while the VIP is dead, so the completed text also replaces a failed text set
    // earlier.
    if (Target && Target->DeathTest) {
        if (imgObjectives) imgObjectives->setColor(kCompletedColor);
        if (textObjectives) textObjectives->setText(scene().texts().text(kCompleted));
    }
    if (!sceneControl) return;
    if (sceneControl->Alarm) {
        if (imgLevelAlarm) imgLevelAlarm->setColor(kAlarmColor);
        if (textLevelAlarm) textLevelAlarm->setText(scene().texts().text(kAlarm));
    }
    // The latch is set only when the comment is really shown, so news that arrives during another
    // comment is held back, not lost. If reinforcements and the escape fall in one frame, this
    // comment goes first and raises Wait; the escape follows once wait() has lowered it.
    if (sceneControl->ReinforcementON && !Wait && !reinforcText) {
        reinforcText = true;
        showComment(kReinforcements);
    }
    if (sceneControl->EnemyLeave && !Wait && !leftZoneText) {
        leftZoneText = true;
        // Set under the same condition as the comment, so the failed text also waits for a running
        // comment to end.
        if (textObjectives) textObjectives->setText(scene().texts().text(kFailed));
        showComment(kTargetLeft);
    }
}

void Extraction_Zone_Control::onTriggerStays(const engine::Contact& contact) {
    if (!contact.otherObject || !contact.otherObject->compareTag(Tags::BlueTeam)) return;
    // A dead VIP is tested first and wins over an escaped one. Without a hub the VIP counts as not
    // having left.
    if (Target && Target->DeathTest)
        offerEnd(false);
    else if (!sceneControl || !sceneControl->EnemyLeave) {
        // While the soldier stays in the zone, this comment returns each time Wait is lowered.
        if (!Wait) showComment(kNotCompleted);
    } else
        offerEnd(true);
}

// Takes a text key, not the text itself. Callers check Wait beforehand; this method does not, and
// a second call during a comment would start another timer.
void Extraction_Zone_Control::showComment(const char* message) {
    Wait = true;
    if (TextObjectCommentObjectives) {
        TextObjectCommentObjectives->setText(scene().texts().text(message));
        TextObjectCommentObjectives->setEnabled(true);
    }
    start("wait");
}

void Extraction_Zone_Control::offerEnd(bool restartToo) {
    engine::SceneObject* hud = scene().findWithTag(Tags::GameController);
    if (!hud || Wait) return;
    // No routine is started here, so nothing in this class lowers Wait again: the offer is made
    // once and later comments are held back.
    Wait = true;
    if (UI_menu* menu = hud->getComponent<UI_menu>()) {
        if (restartToo)
            menu->RestartSet();
        else
            menu->MenuSet();
    }
}

engine::Routine Extraction_Zone_Control::wait() {
    co_await engine::wait(kCommentSeconds);
    if (TextObjectCommentObjectives) TextObjectCommentObjectives->setEnabled(false);
    Wait = false;
}

}  // namespace Tarvolin
