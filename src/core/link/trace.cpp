/*
 * Formats diagnostic text and passes it to one replaceable process-wide sink, with a single mutex
 * serialising traces and sink changes.
 */
#include "core/link/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace dsptune {
namespace {

std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}

TraceSink& Sink() {
    // The environment is looked at only on first use; setting the variable later changes nothing.
    static TraceSink sink = std::getenv("DSPTUNE_TRACE")
                                ? TraceSink([](const std::string& text) { std::fputs(text.c_str(), stderr); })
                                : TraceSink();
    return sink;
}

}  // namespace

void Trace(const char* format, ...) {
    std::lock_guard guard(SinkLock());
    if (!Sink()) return;
    va_list args;
    va_start(args, format);
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Runs with the non-recursive lock held, so a sink must not call Trace or SetTraceSink.
    Sink()(buffer);
}

void SetTraceSink(TraceSink sink) {
    std::lock_guard guard(SinkLock());
    Sink() = std::move(sink);
}

std::string HexBytes(const unsigned char* data, size_t length) {
    std::string out;
    out.reserve(length * 3);
    // Two digits, a space and the terminator.
    char cell[4];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(cell, sizeof cell, "%02X ", data[i]);
        out += cell;
    }
    return out;
}

}  // namespace dsptune
