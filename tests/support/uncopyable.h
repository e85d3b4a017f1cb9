// For the owners that free what they hold: a copy would free it twice, so
// none may be made.
#pragma once
#include <type_traits>

template <typename T>
constexpr bool uncopyable =
    !std::is_copy_constructible<T>::value && !std::is_copy_assignable<T>::value;
