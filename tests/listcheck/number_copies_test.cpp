// The numbers and their list free what they own, so neither can be copied.
// Apart from the widgets' check: this binary links no Allegro.
#include <type_traits>

#include "number.h"

namespace {

template <typename T>
constexpr bool uncopyable =
    !std::is_copy_constructible<T>::value && !std::is_copy_assignable<T>::value;

static_assert(uncopyable<number> && uncopyable<numberlist>, "the list check's owners");

}  // namespace
