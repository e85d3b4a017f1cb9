// Tree nodes, reaction tables and the queue free what they own: a copy would
// free it twice, so none can be made, and widgets and devices inherit that.
#include "coaster.h"
#include "keyboard.h"
#include "modulator.h"
#include "pointing.h"
#include "pushbutton.h"
#include "uncopyable.h"

namespace {

static_assert(uncopyable<Component> && uncopyable<Console> && uncopyable<Module> &&
                  uncopyable<Modulator>,
              "tree nodes");
static_assert(uncopyable<MSG_NODE> && uncopyable<MSG_QUEUE>, "the queue and its nodes");
static_assert(uncopyable<Reactor> && uncopyable<Coordinator>, "reaction tables");
static_assert(uncopyable<MouseTrap> && uncopyable<PushButton> && uncopyable<Coaster>, "widgets");
static_assert(uncopyable<KEY_DEVICE> && uncopyable<POINTING_DEVICE>, "devices");

}  // namespace
