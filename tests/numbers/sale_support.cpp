// The shop of the sale tests, shared with the walk over the number boxes.
#include "sales/sale_support.cpp"
