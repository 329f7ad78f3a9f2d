#include "platform/steppedrun.h"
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
