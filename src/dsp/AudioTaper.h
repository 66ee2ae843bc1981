#pragma once

// Logarithmic potentiometer law: (81^x - 1) / 80 in single precision; maps 0
// to 0, 0.5 to 0.1 and 1 to 1.
float audioTaper (float x);
