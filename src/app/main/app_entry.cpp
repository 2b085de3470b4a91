/*
 * Defines the App library's exported entry function, whose body is empty.
 */
#include "main/app_entry.h"

void quillmoorAppMain()
{}
