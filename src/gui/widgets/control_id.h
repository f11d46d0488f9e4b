#pragma once
// Every control carries its numeric id: the property "ctrlId", which the language tables and the
// tests look up, and the object name "ctrl<id>".
#include <QObject>
#include <QString>

namespace dsptune {

template <typename Control>
Control* TagControl(Control* control, int id) {
    control->setProperty("ctrlId", id);
    control->setObjectName(QStringLiteral("ctrl%1").arg(id));
    return control;
}

}  // namespace dsptune
