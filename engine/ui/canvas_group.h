// Opacity and input blocking for a UI subtree. Alphas multiply down the tree; a
// group with interactable false makes its buttons refuse, and blocksRaycasts false
// lets pointers pass through the whole subtree.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The product of the alphas of every group on the object and above it.
float effectiveAlpha(const Object& object);
bool groupsInteractable(const Object& object);
bool groupsBlockRaycasts(const Object& object);

}  // namespace engine
