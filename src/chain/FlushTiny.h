#pragma once

// Replaces values below about 1e-36 in magnitude by exact zero (larger ones are
// quantised to steps of about 1.5e-36), so recursive filters never run on subnormal
// numbers. The two steps must stay in this order.
template <typename Value>
inline Value flushTiny(Value v) {
    return (v - 1e-20) + 1e-20;
}
