#pragma once
// Which till this program is. Several programs may share one shop database
// (tills at the counter, the office PC); what one of them puts aside (a held
// sale, a parked purchase) belongs to it and to the user who put it aside.
//
// The till's name is the environment variable TAVRIN_TILL when it is set and
// not blank, otherwise the machine's host name; at most 100 characters.
#include <string>

std::string till_name();
