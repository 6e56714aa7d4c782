// Callback lists and start-up hooks.
#include <gtest/gtest.h>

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
    int runs = 0;
    engine::Runtime* seen = nullptr;
    engine::addStartupHook([&](engine::Runtime& r) {
        ++runs;
        seen = &r;
    });
    engine::Runtime runtime;
    engine::runStartupHooks(runtime);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, &runtime);
}

}  // namespace
