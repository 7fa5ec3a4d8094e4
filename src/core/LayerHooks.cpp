/*
 * Looks up the runtime's own hook set, keyed by its type.
 */
#include "core/LayerHooks.hpp"

#include "runtime/Runtime.hpp"

LayerHooks& LayerHooks::Of(rt::Runtime& runtime) { return runtime.typeStates().get<LayerHooks>(typeid(LayerHooks)); }
