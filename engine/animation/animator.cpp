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
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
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
    p.hash = stringToHash(name);
    p.name = std::move(name);
    p.type = type;
    p.floatValue = defaultValue;
    p.intValue = static_cast<int>(defaultValue);
    p.boolValue = type == AnimatorParameterType::Bool && defaultValue != 0.f;
    parameters_.push_back(std::move(p));
    defaults_.push_back(defaultValue);
}

void Animator::addState(std::string name, float lengthSeconds, bool loop) {
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back({std::move(name), lengthSeconds, loop, 0});
}

void Animator::addTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

void Animator::addEvent(std::string state, float normalizedTime, std::function<void()> fn) {
    events_.push_back({std::move(state), normalizedTime, std::move(fn)});
}

bool Animator::hasParameter(int hash, AnimatorParameterType type) const {
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [&](const AnimatorParameter& p) { return p.hash == hash && p.type == type; });
}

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
    return true;
}

bool Animator::setTrigger(int hash, std::string_view nameForLog) {
    AnimatorParameter* p = find(hash, AnimatorParameterType::Trigger);
    if (!p) return refuse(hash, nameForLog, AnimatorParameterType::Trigger);
    p->boolValue = true;
    return true;
}

bool Animator::resetTrigger(std::string_view name) {
    AnimatorParameter* p = find(stringToHash(name), AnimatorParameterType::Trigger);
    if (!p) return refuse(stringToHash(name), name, AnimatorParameterType::Trigger);
    p->boolValue = false;
    return true;
}

bool Animator::setFloat(int hash, float value, std::string_view nameForLog) {
    AnimatorParameter* p = find(hash, AnimatorParameterType::Float);
    if (!p) return refuse(hash, nameForLog, AnimatorParameterType::Float);
    p->floatValue = value;
    return true;
}

bool Animator::setInteger(int hash, int value, std::string_view nameForLog) {
    AnimatorParameter* p = find(hash, AnimatorParameterType::Int);
    if (!p) return refuse(hash, nameForLog, AnimatorParameterType::Int);
    p->intValue = value;
    return true;
}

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

const Animator::State* Animator::state(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::enter(const std::string& name) {
    current_ = name;
    stateTime_ = 0.f;
    for (auto& s : states_)
        if (s.name == name) ++s.entered;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    const State* s = state(stateName);
    if (!s) {
        log::warn("animator on '", object().name(), "' has no state '", stateName, "'");
        return;
    }
    enter(s->name);
    stateTime_ = s->length > 0.f ? normalizedTime * s->length : 0.f;
}

float Animator::normalizedTime() const {
    const State* s = state(current_);
    if (!s || s->length <= 0.f) return 0.f;
    return stateTime_ / s->length;
}

int Animator::timesEntered(std::string_view stateName) const {
    const State* s = state(stateName);
    return s ? s->entered : 0;
}

void Animator::rebind() {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        AnimatorParameter& p = parameters_[i];
        p.floatValue = defaults_[i];
        p.intValue = static_cast<int>(defaults_[i]);
        p.boolValue = p.type == AnimatorParameterType::Bool && defaults_[i] != 0.f;
    }
    if (!defaultState_.empty()) enter(defaultState_);
}

void Animator::awake() {
    if (current_.empty() && !defaultState_.empty()) enter(defaultState_);
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    using Mode = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter* p = find(c.parameter);
        if (!p) return false;
        const float v = p->type == AnimatorParameterType::Float ? p->floatValue
                        : p->type == AnimatorParameterType::Int ? static_cast<float>(p->intValue)
                                                                : (p->boolValue ? 1.f : 0.f);
        bool ok = false;
        switch (c.mode) {
            case Mode::If: ok = p->boolValue; break;
            case Mode::IfNot: ok = !p->boolValue; break;
            case Mode::Greater: ok = v > c.threshold; break;
            case Mode::Less: ok = v < c.threshold; break;
            case Mode::Equals: ok = v == c.threshold; break;
            case Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::evaluateTransitions() {
    for (const AnimatorTransition& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (t.from.empty() && t.to == current_) continue;  // an any-state transition does not re-enter itself
        if (t.exitTime >= 0.f && normalizedTime() < t.exitTime) continue;
        if (t.conditions.empty() && t.exitTime < 0.f) continue;
        if (!conditionsHold(t)) continue;
        for (const AnimatorCondition& c : t.conditions)
            if (AnimatorParameter* p = find(stringToHash(c.parameter), AnimatorParameterType::Trigger))
                p->boolValue = false;
        enter(t.to);
        return;  // one transition per frame
    }
}

void Animator::update() {
    evaluateTransitions();
    const State* s = state(current_);
    if (!s) return;
    const float before = s->length > 0.f ? stateTime_ / s->length : 0.f;
    stateTime_ += scene().time().deltaTime() * speed;
    if (s->length <= 0.f) return;
    float after = stateTime_ / s->length;
    const std::string stateName = current_;
    for (const Event& e : events_) {
        if (e.state != stateName) continue;
        // Passing e.at in this frame, counting each loop pass.
        const float base = std::floor(before);
        for (float k = base; k <= std::floor(after); k += 1.f) {
            const float at = k + e.at;
            if (at > before && at <= after && (s->loop || k == 0.f)) e.fn();
        }
    }
    if (!s->loop && stateTime_ > s->length) stateTime_ = s->length;
}

}  // namespace engine
