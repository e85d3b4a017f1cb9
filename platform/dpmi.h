// The DOS extender's memory locks, for code and data that interrupt-time
// code touches. Each yields 0 on success and -1 on failure.
#pragma once

int _go32_dpmi_lock_data(void* lockaddr, unsigned long locksize);
int _go32_dpmi_lock_code(void* lockaddr, unsigned long locksize);
