// The state machine of a model: typed parameters (bool, trigger, float, int) by name
// or by hash, states by name with a length in seconds, transitions on parameter
// conditions, a playback speed and timed events inside states.
//
// Writing a parameter the animator does not have (or has with another type) is
// refused: the setter returns false and one warning per parameter name is logged.
// Components that must not log check hasParameter() first.
//
// The animator advances in update(); the renderer reads currentState() and
// normalizedTime() to pose the model (a door swings, a figure leans in).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float floatValue = 0.f;
    int intValue = 0;
    bool boolValue = false;  // also a trigger's set state
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers used are reset
    // >= 0: the transition may fire only once the source state has played this far
    // (normalized, 1 is one full length). Without conditions it fires on its own then.
    float exitTime = -1.f;
};

class Animator : public Component {
  public:
    static int stringToHash(std::string_view name);

    // Set-up, by the scene builder.
    void addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.f);
    // lengthSeconds <= 0 makes a state with no length (it never ends, normalized time stays 0).
    void addState(std::string name, float lengthSeconds = 1.f, bool loop = false);
    void addTransition(AnimatorTransition transition);
    void setDefaultState(std::string name) { defaultState_ = std::move(name); }
    // Calls fn each time the state's playback passes normalizedTime (per loop, too).
    void addEvent(std::string state, float normalizedTime, std::function<void()> fn);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    bool hasParameter(int hash, AnimatorParameterType type) const;
    bool hasParameter(std::string_view name, AnimatorParameterType type) const {
        return hasParameter(stringToHash(name), type);
    }

    bool setBool(std::string_view name, bool value) { return setBool(stringToHash(name), value, name); }
    bool setBool(int hash, bool value, std::string_view nameForLog = {});
    bool setTrigger(std::string_view name) { return setTrigger(stringToHash(name), name); }
    bool setTrigger(int hash, std::string_view nameForLog = {});
    bool resetTrigger(std::string_view name);
    bool setFloat(std::string_view name, float value) { return setFloat(stringToHash(name), value, name); }
    bool setFloat(int hash, float value, std::string_view nameForLog = {});
    bool setInteger(std::string_view name, int value) { return setInteger(stringToHash(name), value, name); }
    bool setInteger(int hash, int value, std::string_view nameForLog = {});
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    // A trigger that was set and not yet consumed by a transition.
    bool triggerSet(std::string_view name) const;

    // Jumps to a state by name (unknown names are logged and ignored).
    void play(std::string_view state, float normalizedTime = 0.f);
    const std::string& currentState() const { return current_; }
    bool isInState(std::string_view state) const { return current_ == state; }
    float normalizedTime() const;
    float stateTime() const { return stateTime_; }
    // Number of times a state was entered, for tests and tools.
    int timesEntered(std::string_view state) const;

    float speed = 1.f;
    bool applyRootMotion = false;
    // Resets parameters to their defaults and the state to the default state.
    void rebind();
    // One step outside the frame: transitions, then seconds of playback (0 applies the
    // parameters' transitions at once, so a pose set by code shows this frame).
    void evaluate(float seconds);

    void awake() override;
    void update() override;

  private:
    struct State {
        std::string name;
        float length = 1.f;
        bool loop = false;
        int entered = 0;
    };
    struct Event {
        std::string state;
        float at;
        std::function<void()> fn;
    };
    AnimatorParameter* find(int hash, AnimatorParameterType type);
    const AnimatorParameter* find(std::string_view name) const;
    bool refuse(int hash, std::string_view name, AnimatorParameterType type);
    // A transition with its names resolved to indices (-1: no such state or parameter;
    // kAnyState: an empty `from`), rebuilt after set-up changes, so the per-frame
    // steps compare integers instead of names.
    static constexpr int kAnyState = -2;
    struct Resolved {
        int from = kAnyState, to = -1;
        std::vector<int> conditionParams;  // the first parameter of the condition's name
        std::vector<int> triggerParams;    // the first trigger of that name, reset on firing
    };
    const State* state(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    const State* current() const;
    bool isCurrent(int index, const std::string& name) const;
    bool conditionsHold(const AnimatorTransition& t, const Resolved& r) const;
    void enter(const std::string& name);
    void resolve();
    void evaluateTransitions();

    std::vector<AnimatorParameter> parameters_;
    std::vector<float> defaults_;
    std::vector<State> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<Event> events_;
    std::string defaultState_;
    std::string current_;
    int currentIndex_ = -1;  // the first state named current_, or -1
    float stateTime_ = 0.f;
    std::vector<Resolved> resolved_;  // one per transition
    std::vector<int> eventStates_;    // one per event: its state's index
    bool resolveDue_ = true;          // set-up changed since the last resolve()
    // The last evaluation fired nothing and waited on no exit time: until a parameter
    // is written or the state changes, no transition can fire.
    bool settled_ = false;
    std::unordered_set<std::string> warned_;
};

}  // namespace engine
