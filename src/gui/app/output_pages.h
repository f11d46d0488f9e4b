#pragma once
// The output pages the main view embeds: the output channel page (kind 385), the speaker placement
// page (kind 334) and the record page (kind 522), with the link flags of the output channels kept in
// the profile value "QtOption".
// Registered once at start-up, before the view shows its first page.
namespace dsptune {

void RegisterOutputPages();

}  // namespace dsptune
