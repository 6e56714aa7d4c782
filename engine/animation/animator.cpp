/*
 * Runs a model's state machine in two stages. Set-up calls append to lists that refer to each
 * other by name and mark resolveDue_; the next evaluate() turns those names into indices. Each
 * evaluate() then takes at most one transition, moves the playback time and fires the events that
 * time passed. Parameter writes only store a value and clear settled_, the flag that lets a step
 * skip the transition search. New code that changes a parameter or the state has to clear it too,
 * or a transition may not be noticed.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

int Animator::stringToHash(std::string_view name) {
    // FNV-1a, folded to a signed int: stable across runs and machines.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::addParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    AnimatorParameter p;
    // Hashed before the next line moves the name away.
    p.hash = stringToHash(name);
    p.name = std::move(name);
    p.type = type;
    p.floatValue = defaultValue;
    // An int parameter gets the default cut to a whole number: 2.9 becomes 2. A trigger starts
    // unset whatever the default is.
    p.intValue = static_cast<int>(defaultValue);
    p.boolValue = type == AnimatorParameterType::Bool && defaultValue != 0.f;
    parameters_.push_back(std::move(p));
    // Kept index for index with parameters_, which rebind() relies on.
    defaults_.push_back(defaultValue);
    resolveDue_ = true;
}

void Animator::addState(std::string name, float lengthSeconds, bool loop) {
    // The first state added becomes the default unless one was set earlier.
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back({std::move(name), lengthSeconds, loop, 0});
    resolveDue_ = true;
}

void Animator::addTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    resolveDue_ = true;
}

void Animator::addEvent(std::string state, float normalizedTime, std::function<void()> fn) {
    events_.push_back({std::move(state), normalizedTime, std::move(fn)});
    resolveDue_ = true;
}

bool Animator::hasParameter(int hash, AnimatorParameterType type) const {
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [&](const AnimatorParameter& p) { return p.hash == hash && p.type == type; });
}

// Writes come here with a hash and a type, while the getters look up by name and check the type
// themselves.
AnimatorParameter* Animator::find(int hash, AnimatorParameterType type) {
    for (auto& p : parameters_)
        if (p.hash == hash && p.type == type) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// Its result is always false, so a setter can return it directly. A caller that gave only a hash
// is logged as '#' and the number, and the set of keys already warned about keeps a write repeated
// every frame from filling the log.
bool Animator::refuse(int hash, std::string_view name, AnimatorParameterType type) {
    std::string key = name.empty() ? "#" + std::to_string(hash) : std::string(name);
    if (warned_.insert(key).second)
        log::warn("animator on '", object().name(), "' has no ", typeName(type), " parameter '", key,
                  "'; the write is ignored");
    return false;
}

bool Animator::setBool(int hash, bool value, std::string_view nameForLog) {
    AnimatorParameter* p = find(hash, AnimatorParameterType::Bool);
    if (!p) return refuse(hash, nameForLog, AnimatorParameterType::Bool);
    p->boolValue = value;
    // The new value may satisfy a condition that failed before, so the next evaluate() must search
    // again.
    settled_ = false;
    return true;
}

bool Animator::setTrigger(int hash, std::string_view nameForLog) {
    AnimatorParameter* p = find(hash, AnimatorParameterType::Trigger);
    if (!p) return refuse(hash, nameForLog, AnimatorParameterType::Trigger);
    p->boolValue = true;
    settled_ = false;
    return true;
}

bool Animator::resetTrigger(std::string_view name) {
    AnimatorParameter* p = find(stringToHash(name), AnimatorParameterType::Trigger);
    if (!p) return refuse(stringToHash(name), name, AnimatorParameterType::Trigger);
    p->boolValue = false;
    settled_ = false;
    return true;
}

bool Animator::setFloat(int hash, float value, std::string_view nameForLog) {
    AnimatorParameter* p = find(hash, AnimatorParameterType::Float);
    if (!p) return refuse(hash, nameForLog, AnimatorParameterType::Float);
    p->floatValue = value;
    settled_ = false;
    return true;
}

bool Animator::setInteger(int hash, int value, std::string_view nameForLog) {
    AnimatorParameter* p = find(hash, AnimatorParameterType::Int);
    if (!p) return refuse(hash, nameForLog, AnimatorParameterType::Int);
    p->intValue = value;
    settled_ = false;
    return true;
}

// An unknown name or a parameter of another type reads as false with no warning, unlike the
// setters; the other getters do the same with their zero values.
bool Animator::getBool(std::string_view name) const {
    const AnimatorParameter* p = find(name);
    return p && p->type == AnimatorParameterType::Bool && p->boolValue;
}

float Animator::getFloat(std::string_view name) const {
    const AnimatorParameter* p = find(name);
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.f;
}

int Animator::getInteger(std::string_view name) const {
    const AnimatorParameter* p = find(name);
    return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

bool Animator::triggerSet(std::string_view name) const {
    const AnimatorParameter* p = find(name);
    return p && p->type == AnimatorParameterType::Trigger && p->boolValue;
}

// The pointer leads into states_, so it is good only until the next addState().
const Animator::State* Animator::state(std::string_view name) const {
    const int i = stateIndex(name);
    return i >= 0 ? &states_[static_cast<std::size_t>(i)] : nullptr;
}

int Animator::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const Animator::State* Animator::current() const {
    // A state added after entering a name that had none yet is found once resolved.
    if (currentIndex_ < 0 && resolveDue_) return state(current_);
    // States are only ever appended, so an index stays right after more set-up, where a pointer
    // might not.
    return currentIndex_ >= 0 ? &states_[static_cast<std::size_t>(currentIndex_)] : nullptr;
}

bool Animator::isCurrent(int index, const std::string& name) const {
    // Names without a state (a default that was never added) still compare by name.
    if (index >= 0 || currentIndex_ >= 0) return index == currentIndex_;
    return name == current_;
}

// A name that no state has is still kept: the index becomes -1, current() finds nothing, and
// evaluate() moves no time until a matching state is added or another is entered.
void Animator::enter(const std::string& name) {
    settled_ = false;
    current_ = name;
    currentIndex_ = stateIndex(name);
    stateTime_ = 0.f;
    for (auto& s : states_)
        if (s.name == name) ++s.entered;
}

// Names that match nothing become -1 instead of an error. A missing condition parameter then keeps
// its transition from firing, and a missing trigger just leaves nothing to reset. Both result
// lists are rebuilt whole, so their entries line up with transitions_ and events_.
void Animator::resolve() {
    resolveDue_ = false;
    settled_ = false;
    currentIndex_ = stateIndex(current_);
    // With triggerOnly set, a parameter of the same name but another type is passed over.
    const auto firstParameter = [this](const std::string& name, bool triggerOnly) {
        for (std::size_t i = 0; i < parameters_.size(); ++i)
            if (parameters_[i].name == name &&
                (!triggerOnly || parameters_[i].type == AnimatorParameterType::Trigger))
                return static_cast<int>(i);
        return -1;
    };
    resolved_.clear();
    for (const AnimatorTransition& t : transitions_) {
        Resolved r;
        r.from = t.from.empty() ? kAnyState : stateIndex(t.from);
        r.to = stateIndex(t.to);
        for (const AnimatorCondition& c : t.conditions) {
            r.conditionParams.push_back(firstParameter(c.parameter, false));
            r.triggerParams.push_back(firstParameter(c.parameter, true));
        }
        resolved_.push_back(std::move(r));
    }
    eventStates_.clear();
    for (const Event& e : events_) eventStates_.push_back(stateIndex(e.state));
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    const State* s = state(stateName);
    if (!s) {
        log::warn("animator on '", object().name(), "' has no state '", stateName, "'");
        return;
    }
    enter(s->name);
    // Set after enter(), which puts the time back to 0. Starting a 2 s state at 0.5 gives 1 s.
    stateTime_ = s->length > 0.f ? normalizedTime * s->length : 0.f;
}

// A looping state's time is not wrapped, so two and a half passes read as 2.5. An exit time of 2
// on such a state therefore waits for two full passes.
float Animator::normalizedTime() const {
    const State* s = current();
    if (!s || s->length <= 0.f) return 0.f;
    return stateTime_ / s->length;
}

int Animator::timesEntered(std::string_view stateName) const {
    const State* s = state(stateName);
    return s ? s->entered : 0;
}

// Derives the values from the stored defaults just as addParameter() does. Going back to the
// default state counts as one more entry in timesEntered().
void Animator::rebind() {
    settled_ = false;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        AnimatorParameter& p = parameters_[i];
        p.floatValue = defaults_[i];
        p.intValue = static_cast<int>(defaults_[i]);
        p.boolValue = p.type == AnimatorParameterType::Bool && defaults_[i] != 0.f;
    }
    if (!defaultState_.empty()) enter(defaultState_);
}

// A state already entered, for instance by play() during set-up, is left as it is.
void Animator::awake() {
    if (current_.empty() && !defaultState_.empty()) enter(defaultState_);
}

bool Animator::conditionsHold(const AnimatorTransition& t, const Resolved& r) const {
    using Mode = AnimatorCondition::Mode;
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        const AnimatorCondition& c = t.conditions[i];
        // A missing parameter fails every mode, even IfNot.
        if (r.conditionParams[i] < 0) return false;
        const AnimatorParameter* p = &parameters_[static_cast<std::size_t>(r.conditionParams[i])];
        // Bools and triggers count as 1 or 0 in the numeric modes, so Greater with a threshold of
        // 0.5 holds for a true bool. If and IfNot read boolValue, which stays false for float and
        // int parameters.
        const float v = p->type == AnimatorParameterType::Float ? p->floatValue
                        : p->type == AnimatorParameterType::Int ? static_cast<float>(p->intValue)
                                                                : (p->boolValue ? 1.f : 0.f);
        bool ok = false;
        switch (c.mode) {
            case Mode::If:
                ok = p->boolValue;
                break;
            case Mode::IfNot:
                ok = !p->boolValue;
                break;
            case Mode::Greater:
                ok = v > c.threshold;
                break;
            case Mode::Less:
                ok = v < c.threshold;
                break;
            case Mode::Equals:
                ok = v == c.threshold;
                break;
            case Mode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions are tried in the order they were added, and the first that passes wins, so that
// order is their priority.
void Animator::evaluateTransitions() {
    if (settled_) return;
    bool timed = false;  // a candidate waits on playback time, which moves every frame
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        const AnimatorTransition& t = transitions_[i];
        const Resolved& r = resolved_[i];
        if (r.from != kAnyState && !isCurrent(r.from, t.from)) continue;
        // An any-state transition does not re-enter its own state.
        if (r.from == kAnyState && isCurrent(r.to, t.to)) continue;
        // Playback time moves without clearing settled_. Settling while a reachable transition has
        // an exit time would miss the moment it is reached.
        timed = timed || t.exitTime >= 0.f;
        // An exit time of 0.9 in a 2 s state opens at 1.8 s.
        if (t.exitTime >= 0.f && normalizedTime() < t.exitTime) continue;
        if (t.conditions.empty() && t.exitTime < 0.f) continue;
        if (!conditionsHold(t, r)) continue;
        // Resetting the triggers on firing makes one setTrigger() good for one transition.
        // Triggers of transitions that did not fire stay set and wait.
        for (int p : r.triggerParams)
            if (p >= 0) parameters_[static_cast<std::size_t>(p)].boolValue = false;
        enter(t.to);
        return;  // one transition per frame
    }
    // Nothing fired, and only a parameter write or a state change can alter that.
    settled_ = !timed;
}

void Animator::update() {
    evaluate(scene().time().deltaTime());
}

void Animator::evaluate(float seconds) {
    if (resolveDue_) resolve();
    evaluateTransitions();
    // Read after the transitions, so a state entered in this step also receives the step's
    // playback time.
    const State* s = current();
    if (!s) return;
    const float before = s->length > 0.f ? stateTime_ / s->length : 0.f;
    stateTime_ += seconds * speed;
    if (s->length <= 0.f) return;
    float after = stateTime_ / s->length;
    // Fixed for the whole loop: if a handler plays another state, the events still checked are
    // those of the state this step advanced.
    const int stateIndex = currentIndex_;
    const bool loop = s->loop;
    const float length = s->length;
    // An event may play another state or add one (which may move states_): no State* past here.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // The size test skips an event that a handler has just added, which has no entry in
        // eventStates_ until the next resolve().
        if (i >= eventStates_.size() || eventStates_[i] != stateIndex) continue;
        // Passing the event's time in this frame, counting each loop pass.
        const float eventAt = events_[i].at;
        const float base = std::floor(before);
        // For a looping state going from 0.9 to 2.1 with an event at 0.5, the passes give 0.5, 1.5
        // and 2.5, and only 1.5 lies in the step, so it fires once.
        for (float k = base; k <= std::floor(after); k += 1.f) {
            const float at = k + eventAt;
            // The start is left out and the end included, so an event landing exactly on a step's
            // end fires now and not again in the next step. A state that does not loop counts only
            // its first pass.
            if (at > before && at <= after && (loop || k == 0.f)) events_[i].fn();
        }
    }
    // Holds a finished state at a normalized time of 1, so an exit time of 1 can still be met.
    if (!loop && stateTime_ > length) stateTime_ = length;
}

}  // namespace engine
