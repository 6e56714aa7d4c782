// Forward declarations of engine/store/: the persistent key-value store. Include this
// instead of the full headers where a name is only referred to.
#pragma once

namespace engine {

class Store;

}  // namespace engine
