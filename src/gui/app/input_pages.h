#pragma once
// The input pages the main view embeds: the microphone and music channel editor (kind 313) and the
// effect EQ page (kind 421). Registered once at start-up, before the view shows its first page.
namespace dsptune {

void RegisterInputPages();

}  // namespace dsptune
