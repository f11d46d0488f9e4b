#pragma once
// One trace function for the whole core: the routine texts of the link and state code go here.
// The sink is stderr when DSPTUNE_TRACE is set in the environment, silent otherwise; the editor and
// tests may install their own sink.
#include <functional>
#include <string>

#include "core/platform/printf_format.h"

namespace dsptune {

using TraceSink = std::function<void(const std::string&)>;

void Trace(const char* format, ...) DSPTUNE_PRINTF_FORMAT(1, 2);
void SetTraceSink(TraceSink sink);

// "%02X " for each byte, as the report traces print them.
std::string HexBytes(const unsigned char* data, size_t length);

}  // namespace dsptune
