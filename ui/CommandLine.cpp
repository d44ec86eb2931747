// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "Version.h"

namespace {

std::string help(const ProgramIdentity& program)
{
    return std::string("Utilisation\u00a0: ") + program.command + " [OPTION]\n\n" + program.purpose
        + "\nOptions\u00a0:\n"
          "  -h, --aide, --help  affiche cette aide\n"
          "  --version           affiche la version\n"
          "\n"
          "Sans option, le programme ouvre sa fenêtre\u00a0: il lui faut une session graphique.\n"
          "Code de retour\u00a0: 0 à la fermeture de la fenêtre et après l’aide ou la version,\n"
          "1 sans session graphique, 2 pour une option inconnue.\n";
}

// Refusals never open the window and exit with status 2. For command "barosim" and "--x" the error
// text is "barosim : option inconnue : --x", then a line pointing to "barosim --aide".
CommandLineAnswer refuse(const ProgramIdentity& program, const char* what, std::string_view argument)
{
    CommandLineAnswer answer{false, 2, {}, {}};
    answer.errors = std::string(program.command) + "\u00a0: " + what + "\u00a0: " + std::string(argument)
        + "\nAide\u00a0: " + program.command + " --aide\n";
    return answer;
}

} // namespace

CommandLineAnswer readCommandLine(const std::vector<std::string_view>& arguments, const ProgramIdentity& program)
{
    // No argument gives the default answer: open the window, with nothing to print.
    if (arguments.empty())
        return {};
    const std::string_view first = arguments.front();
    if (first == "-h" || first == "--aide" || first == "--help")
        return {false, 0, help(program), {}};
    if (first == "--version")
        return {false, 0, std::string(program.command) + " " + barosim::version + "\n", {}};
    // Only the first argument is read, so "--version extra" still prints the version. A lone "-"
    // also counts as an unknown option.
    if (first.starts_with('-'))
        return refuse(program, "option inconnue", first);
    return refuse(program, "argument inattendu", first);
}
