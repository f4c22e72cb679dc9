// The kinds of float text of FloatToStrF, which attributes store as their display format.
#pragma once

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
