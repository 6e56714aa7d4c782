// Callback lists and start-up hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/runtime.h"

namespace {

TEST(CallbackList, InvokesInOrderAndACallbackMayChangeTheList) {
    engine::CallbackList list;
    std::string order;
    list.add([&] { order += "a"; });
    list.add([&] {
        order += "b";
        list.clear();  // safe: invocation works on a copy
        list.add([&] { order += "c"; });
    });
    list.invoke();
    EXPECT_EQ(order, "ab");
    list.invoke();
    EXPECT_EQ(order, "abc");
}

TEST(StartupHooks, RunOnceBeforeTheFirstSceneWithTheRuntime) {
    // Hooks live for the whole process: keep what this one touches alive with it.
    struct Seen {
        int runs = 0;
        engine::Runtime* runtime = nullptr;
    };
    auto seen = std::make_shared<Seen>();
    engine::addStartupHook([seen](engine::Runtime& r) {
        ++seen->runs;
        seen->runtime = &r;
    });
    engine::Runtime runtime;
    engine::runStartupHooks(runtime);
    EXPECT_EQ(seen->runs, 1);
    EXPECT_EQ(seen->runtime, &runtime);
}

}  // namespace
