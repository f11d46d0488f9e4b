/*
 * Formats the version mismatch message, with the version in at least two hex digits: 20 shows
 * "14".
 */
#include "texts/version_mismatch_text.h"

#include <cstdio>

namespace dsptune {

std::string VersionMismatchText(const IdentityRecord& identity) {
    char version[16];
    std::snprintf(version, sizeof version, "%02x", unsigned(identity.protocolVersion()));
    return "E:" + identity.modelName() + "_" + version + " 通信版本不匹配!";
}

}  // namespace dsptune
