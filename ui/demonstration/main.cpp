// SPDX-License-Identifier: GPL-3.0-or-later
// barosim-demonstration: the bench in the teacher's mode, for
// demonstrations. Only the teacher's package installs it.

#include "Program.h"
#include "TeacherReadouts.h"

int main(int argc, char* argv[])
{
    const ProgramIdentity demonstration{
        "barosim-demonstration",
        "Ouvre le banc de Barosim en mode enseignant, pour les démonstrations au\n"
        "vidéoprojecteur\u00a0: en plus du banc des élèves, la tension idéale du capteur (sa\n"
        "loi nominale) et l’erreur de gain tirée pour l’exemplaire à chaque retour à la\n"
        "pression atmosphérique, dont la tension lue s’écarte de k fois cette erreur.\n"};
    return runProgram(argc, argv, demonstration, addTeacherReadouts);
}
