#pragma once
// The output-stage pages the main view embeds (the speaker placement page, kind 334, among them).
// Registered once at start-up, before the view shows its first page.
namespace dsptune {

void RegisterOutputPages();

}  // namespace dsptune
