#pragma once
// How the EQ editor reads the numbers typed into its edits and list cells.
#include <QString>

namespace dsptune {

// The number the text starts with (blanks and a sign allowed before it); the unit text after it is
// ignored. 0 when the text does not start with a finite number.
double ParseLeadingNumber(const QString& text);

// A frequency entry: the leading number, below 20 Hz raised to 20, above 20000 Hz lowered to 20000.
double ParseFrequencyEntry(const QString& text);

}  // namespace dsptune
