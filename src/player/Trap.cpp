/*
 * Registers the trap's pivot and fail reason as component fields.
 */
#include "player/Trap.h"

ENGINE_REGISTER_COMPONENT(Tessaly::Trap, "Trap") {
    type.Field("pivot", &Tessaly::Trap::pivot).Field("failReason", &Tessaly::Trap::failReason);
}
