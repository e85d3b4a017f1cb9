// The numbers and their list free what they own, so neither can be copied.
// Apart from the widgets' check: this binary links no Allegro.
#include "number.h"
#include "uncopyable.h"

namespace {

static_assert(uncopyable<number> && uncopyable<numberlist>, "the list check's owners");

}  // namespace
