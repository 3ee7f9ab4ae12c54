#pragma once
// A player signed in over loopback who goes from the home page to the quiz: taps through the
// screen driver, the quiz's widgets read back by path, a whole game answered from the bank.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/label_widgets.h"
#include "game/data/reader/table.h"
#include "game/ui/activity/activity_game_qanda_data.h"
#include "game/ui/login/login_fixture.h"

namespace activity_test {

class SignedInQuizTest : public login_test::LoginCtlTest {
protected:
    void TapW(engine::Widget& w) {
        driver.Tap(w);
        Step(0);
    }
    static engine::Widget& In(engine::Widget& root, const std::string& path) {
        return *engine::FindWidget<engine::Widget>(root, path, "quiz");
    }
    static std::string TextIn(engine::Widget& root, const std::string& path) {
        return dynamic_cast<engine::Label&>(In(root, path)).GetText();
    }

    // Answers the game's 20 questions rightly by the bank's rows: `before(q, row)` runs while
    // question q shows, `after(q)` once its answer is tapped; then waits for the next question.
    template <class Before, class After>
    void AnswerEveryQuestion(engine::Widget& page, Before before, After after) {
        const table::Table* bank = ActivityGameQAndAData::GetBank();
        ASSERT_NE(bank, nullptr);
        for (int q = 1; q <= 20; ++q) {
            SCOPED_TRACE("question " + std::to_string(q));
            const std::int64_t key = (*gGameQAndAData().questions)[static_cast<std::size_t>(q - 1)];
            const engine::Value* row = bank->Find(key);
            ASSERT_NE(row, nullptr);
            before(q, *row);
            const std::string right = std::to_string(engine::GetInt(*row, "CorrectAnswer", 0));
            TapW(In(page, "panelQAndABG/panelQA/panelA/btnA_" + right));
            after(q);
            if (q < 20) {
                ASSERT_TRUE(StepTimeUntil([&] { return gGameQAndAData().GetCurIndex() == q + 1 && gGameQAndAData().leftTime; }));
            }
        }
    }
};

}  // namespace activity_test
