// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeacherReadouts.h"

#include "BenchWindow.h"
#include "SensorLaw.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

// How the drawn gain error g moves the multimeter: by k × g, k being the
// sensor's own factor.
QString gainErrorEffect()
{
    QStringList factors;
    for (int n = 1; n <= barosim::sensorCount; ++n)
        factors << QLocale(QLocale::French).toString(double(barosim::sensorError(n).factor));
    return QString("La tension lue s’écarte de la tension idéale de k × g, k valant %1 pour les capteurs "
                   "n°1 à n°%2\u00a0; l’écart s’efface en approchant de la pression atmosphérique.")
        .arg(factors.join(", "))
        .arg(barosim::sensorCount);
}

} // namespace

// In the window's font, on white like the panels, to stay legible: the ideal
// voltage above the sensor, the drawn gain error on the ground under the
// bench's table, where they hide no part of the bench.
void addTeacherReadouts(BenchWindow& bench)
{
    QWidget* area = bench.centralWidget();
    const QPalette panel = bench.findChild<QLabel*>("sensorLabel")->palette();
    const auto add = [area, panel](const char* object, const QRect& box, const QRect& caption, const QString& name) {
        auto* label = new QLabel(name + " :", area);
        label->setGeometry(caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setPalette(panel);
        label->setAutoFillBackground(true);
        auto* readout = new QLineEdit(area);
        readout->setObjectName(object);
        readout->setGeometry(box);
        readout->setReadOnly(true);
        readout->setAccessibleName(name);
        label->setBuddy(readout);
        label->show();
        readout->show();
        return std::pair{label, readout};
    };
    QLineEdit* ideal
        = add("idealVoltageReadout", QRect(392, 24, 361, 32), QRect(150, 24, 236, 32), "Tension idéale (V)").second;
    const auto [gainCaption, gain]
        = add("gainErrorReadout", QRect(392, 519, 121, 32), QRect(86, 519, 300, 32), "Erreur de gain tirée g (%)");
    const QString effect = gainErrorEffect();
    gain->setAccessibleDescription(effect);
    gain->setToolTip(effect);
    gainCaption->setToolTip(effect);
    QWidget::setTabOrder(bench.findChild<QWidget*>("fineUpButton"), ideal);
    QWidget::setTabOrder(ideal, gain);

    QObject::connect(&bench, &BenchWindow::displayed, gain, [ideal, gain](const barosim::DisplayTexts& texts) {
        for (const auto& [which, text] : texts) {
            if (which == barosim::Display::IdealVoltage)
                ideal->setText(QString::fromStdString(text));
            else if (which == barosim::Display::GainError)
                gain->setText(QString::fromStdString(text));
        }
    });
}
