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

// An invoke runs the list as it began: a callback cleared by an earlier one still runs
// in that pass, one added runs from the next, and an invoke from inside a callback
// (the same list again) runs the list as that inner invoke finds it.
TEST(CallbackList, APassRunsTheListItBeganWithAndACopyIsAListOfItsOwn) {
    engine::CallbackList list;
    std::string order;
    int depth = 0;
    list.add([&] {
        order += "a";
        list.clear();
        list.add([&] { order += "n"; });
        if (depth++ == 0) list.invoke();
    });
    list.add([&] { order += "b"; });
    list.invoke();
    EXPECT_EQ(order, "anb");
    engine::CallbackList copy = list;
    copy.add([&] { order += "x"; });
    list.invoke();
    EXPECT_EQ(order, "anbn");
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(copy.size(), 2u);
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
