#pragma once

#include <cstddef>
#include <string>

// Reads the next frame number of a frame list such as "1,3,4,5" or " 1 , 2,,3 ".
// Spaces, tabs and commas separate numbers; any other character ends the list.
// Starts at *pos and leaves *pos after the number. Returns false at the end of the list.
// A run of digits too long for an int reads as the largest int.
bool NextFrameNumber(const std::string& list, size_t* pos, int* number);
