/*
 * Puts the edges in ascending order, each axis on its own.
 */
#include "view/grid/gridselection.h"

#include <utility>

void GridSelection::Normalise()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
