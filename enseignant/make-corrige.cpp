// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the teacher's answer key, computed from the bench model, to the
// file named on the command line.

#include "AnswerKey.h"
#include "AnswerKeyPage.h"
#include "SensorLaw.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-corrige <page.htm>\n";
        return 2;
    }
    std::vector<barosim::SensorKey> sensors;
    for (int n = 1; n <= barosim::sensorCount; ++n)
        sensors.push_back(barosim::computeSensorKey(n));
    std::ofstream out(argv[1], std::ios::binary);
    out << barosim::answerKeyPage(sensors);
    out.close();
    if (!out) {
        std::cerr << "make-corrige: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
