/*
 * Registers the marker component, which exposes no fields or methods.
 */
#include "services/AdsButtonState.h"

ENGINE_REGISTER_COMPONENT(AdsButtonState, "AdsButtonState") {}
