// SPDX-License-Identifier: GPL-3.0-or-later
// barosim: the students' bench.

#include "Program.h"

int main(int argc, char* argv[])
{
    // The program's name and the French text describing what it opens.
    const ProgramIdentity barosim{"barosim",
                                  "Ouvre le banc de test de capteurs de pression de Barosim, pour les travaux\n"
                                  "pratiques\u00a0: testeur de dépression, capteur au choix parmi cinq, multimètre,\n"
                                  "et les documents du cours dans le menu.\n"};
    // No extra setup is passed for the bench window, unlike the demonstration program, so the
    // teacher's readouts are not added.
    return runProgram(argc, argv, barosim);
}
