// Removing catalogue entries while walking the catalogue.
#pragma once

// RemoveItem, keeping *position on the same entry: a sub-menu entry that
// the removal takes away from before *position moves it one place down,
// so that a walk looking again at *position sees the entry that followed
// the removed one, never skipping it.
void RemoveItemAt(int index, const char* subMenu, short* position);
