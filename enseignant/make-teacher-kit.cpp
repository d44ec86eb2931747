// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the teacher's kit, computed from the bench model, into a folder:
// the answer key (corrige.htm) and each page template given (name.htm.in
// becomes name.htm) with its @FIELDS@ filled. NAME=value arguments add the
// fields that only the build knows (install folders).
//
//   make-teacher-kit <folder> [NAME=value …] [template.htm.in …]

#include "AnswerKey.h"
#include "AnswerKeyPage.h"
#include "BenchAnswers.h"
#include "KitPages.h"
#include "SensorLaw.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

bool write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        std::cerr << "make-teacher-kit: cannot write " << path << '\n';
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: make-teacher-kit <folder> [NAME=value ...] [template.htm.in ...]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::vector<barosim::SensorKey> sensors;
    for (int n = 1; n <= barosim::sensorCount; ++n)
        sensors.push_back(barosim::computeSensorKey(n));
    const barosim::BenchShares shares = barosim::computeBenchShares();
    if (!write(folder / "corrige.htm", barosim::answerKeyPage(sensors, shares)))
        return 1;

    barosim::KitValues values = barosim::kitValues(sensors, shares);
    std::vector<std::filesystem::path> templates;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto equals = arg.find('=');
        if (equals != std::string::npos && arg.size() > 3 && arg.substr(arg.size() - 3) != ".in")
            values[arg.substr(0, equals)] = arg.substr(equals + 1);
        else
            templates.emplace_back(arg);
    }
    for (const auto& path : templates) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << "make-teacher-kit: cannot read " << path << '\n';
            return 1;
        }
        std::string missing;
        const std::string page = barosim::fillTemplate(text.str(), values, missing);
        if (!missing.empty()) {
            std::cerr << "make-teacher-kit: " << path << ": no value for @" << missing << "@\n";
            return 1;
        }
        if (!write(folder / path.stem(), page))
            return 1;
    }
    return 0;
}
