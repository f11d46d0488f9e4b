#pragma once
// The plug window's help (its help context 100000000): a page of ours, carried in the resources in
// both languages and shown in a help window of the editor.
class QWidget;

namespace dsptune {

// Opens the help window in the current language (one at a time) and returns it.
QWidget* ShowPlugHelp(QWidget* owner);

}  // namespace dsptune
