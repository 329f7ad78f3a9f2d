#include "platform/messages.h"
#include "platform/steppedrun.h"
#include "support/support.h"
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Work that counts to three, pausing after each number; a scope of its own notes its unwinding.
struct Counting {
    std::vector<int> seen;
    bool unwound = false;
    std::unique_ptr<platform::SteppedRun> run;
    Counting()
    {
        run = std::make_unique<platform::SteppedRun>([this] {
            struct Scope {
                bool& unwound;
                ~Scope() { unwound = true; }
            } scope{unwound};
            for (int i = 1; i <= 3; ++i) {
                seen.push_back(i);
                run->Pause();
            }
        });
    }
};

TEST(SteppedRun, GoesOnFromWhereItPausedUntilItsEnd)
{
    Counting c;
    EXPECT_FALSE(c.run->Done());
    EXPECT_TRUE(c.seen.empty()) << "nothing runs before the first Resume";
    for (int step = 1; step <= 3; ++step) {
        EXPECT_FALSE(c.run->Resume());
        EXPECT_EQ(c.seen.size(), size_t(step));
    }
    EXPECT_TRUE(c.run->Resume());
    EXPECT_TRUE(c.run->Done());
    EXPECT_TRUE(c.unwound);
    EXPECT_TRUE(c.run->Resume()) << "a run at its end stays there";
    EXPECT_EQ(c.seen, (std::vector<int>{1, 2, 3}));
}

// Given up at a pause, the work is unwound there and goes no further; given up before it
// began, it never runs.
TEST(SteppedRun, AGivenUpRunUnwindsFromItsPause)
{
    for (const int steps : {0, 1, 2}) {
        SCOPED_TRACE(steps);
        Counting c;
        for (int i = 0; i < steps; ++i)
            c.run->Resume();
        c.run.reset();
        EXPECT_EQ(c.seen.size(), size_t(steps));
        EXPECT_EQ(c.unwound, steps > 0);
    }
}

TEST(SteppedRun, WhatTheWorkThrowsComesOutOfResumeOnce)
{
    std::unique_ptr<platform::SteppedRun> run;
    run = std::make_unique<platform::SteppedRun>([&run] {
        run->Pause();
        throw std::runtime_error("broken");
    });
    EXPECT_FALSE(run->Resume());
    EXPECT_THROW(run->Resume(), std::runtime_error);
    EXPECT_TRUE(run->Done());
    EXPECT_NO_THROW(run->Resume());
}

// A run within a run: the inner one's pauses go back to the outer work, and the outer one
// given up gives the inner one up as its scope ends.
TEST(SteppedRun, RunsNestWithinEachOther)
{
    std::vector<int> order;
    bool innerUnwound = false;
    std::unique_ptr<platform::SteppedRun> outer;
    outer = std::make_unique<platform::SteppedRun>([&] {
        std::unique_ptr<platform::SteppedRun> inner;
        inner = std::make_unique<platform::SteppedRun>([&] {
            struct Scope {
                bool& unwound;
                ~Scope() { unwound = true; }
            } scope{innerUnwound};
            for (int i = 10;; ++i) {
                order.push_back(i);
                inner->Pause();
            }
        });
        for (int i = 1;; ++i) {
            inner->Resume();
            order.push_back(i);
            outer->Pause();
        }
    });
    outer->Resume();
    outer->Resume();
    EXPECT_EQ(order, (std::vector<int>{10, 1, 11, 2}));
    EXPECT_FALSE(innerUnwound);
    outer.reset();
    EXPECT_TRUE(innerUnwound);
    EXPECT_EQ(order.size(), 4u);
}

} // namespace

// Misuse is refused loudly, where it was once ignored or ran on a stack being freed: a Resume
// or Pause out of place throws; a run destroyed while its Resume is under way ends the program.
TEST(SteppedRun, MisuseIsRefusedLoudly)
{
    struct Case {
        const char* what;
        // Given the run, what its work does within its first step.
        std::function<void(std::unique_ptr<platform::SteppedRun>&)> within;
    };
    const Case cases[] = {
        {"Resume within its own step", [](auto& run) { run->Resume(); }},
        {"Pause of an outer run from within an inner one's step",
         [](auto& run) {
             platform::SteppedRun inner([&run] { run->Pause(); });
             inner.Resume();
         }},
        {"Resume from what the step set aside",
         [](auto& run) { platform::SteppedRun::AfterStep([&run] { run->Resume(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<platform::SteppedRun> run;
        run = std::make_unique<platform::SteppedRun>([&] {
            c.within(run);
            run->Pause();
        });
        EXPECT_THROW(run->Resume(), std::logic_error);
    }

    platform::SteppedRun idle([] {});
    EXPECT_THROW(idle.Pause(), std::logic_error) << "a Pause outside any step";
}

TEST(SteppedRunDeathTest, ARunDestroyedWhileItsResumeIsUnderWayEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto destroyed = [](bool fromAside) {
        std::unique_ptr<platform::SteppedRun> run;
        run = std::make_unique<platform::SteppedRun>([&] {
            if (fromAside)
                platform::SteppedRun::AfterStep([&run] { run.reset(); });
            else
                run.reset();
            run->Pause();
        });
        run->Resume();
    };
    EXPECT_DEATH(destroyed(false), "destroyed while its Resume was under way");
    EXPECT_DEATH(destroyed(true), "destroyed while its Resume was under way");
}

// What a step sets aside runs once the outermost step has paused, in order, on the caller's
// stack; outside any step at once. A run given up drops what its unwinding set aside.
TEST(SteppedRun, WhatAStepSetsAsideRunsOnceTheOutermostStepHasPaused)
{
    std::vector<QString> order;
    const auto note = [&order](const char* what) {
        order.push_back(QString::fromLatin1(what) + (platform::SteppedRun::InStep() ? " within" : " after"));
    };
    std::unique_ptr<platform::SteppedRun> outer;
    outer = std::make_unique<platform::SteppedRun>([&] {
        platform::SteppedRun inner([&] {
            platform::SteppedRun::AfterStep([&] { note("inner"); });
            inner.Pause();
        });
        inner.Resume();
        note("step");
        platform::SteppedRun::AfterStep([&] { note("outer"); });
        outer->Pause();
        struct Unwinding {
            ~Unwinding()
            {
                platform::SteppedRun::AfterStep([] { ADD_FAILURE() << "shown for a run given up"; });
            }
        } unwinding;
        outer->Pause();
    });
    outer->Resume();
    EXPECT_EQ(order, (std::vector<QString>{"step within", "inner after", "outer after"}));
    platform::SteppedRun::AfterStep([&] { note("none"); });
    EXPECT_EQ(order.back(), QStringLiteral("none after"));
    outer->Resume();
    outer.reset();
}

// No event loop runs within a step: a message is given once the step has paused, and a
// question, which needs its answer there, is refused.
TEST(SteppedRun, AMessageWithinAStepIsGivenOnceItHasPausedAndAQuestionIsRefused)
{
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Told between steps"));
    std::unique_ptr<platform::SteppedRun> run;
    run = std::make_unique<platform::SteppedRun>([&] {
        platform::MsgBox(QStringLiteral("Told between steps"));
        EXPECT_TRUE(script.messages().isEmpty()) << "shown within the step";
        run->Pause();
        platform::MessageDialog question;
        question.message = QStringLiteral("Asked within a step");
        question.ShowModal();
    });
    EXPECT_FALSE(run->Resume());
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Told between steps")});
    EXPECT_THROW(run->Resume(), std::logic_error);
    EXPECT_EQ(script.messages().size(), 1);
}
