#pragma once

/**
 * Gives the memory freed since start-up back to the system. Start-up reads the font list, the
 * settings and the data files into scratch memory that is freed but stays with the process,
 * spread through its heap, while the clock only shows the time.
 */
void releaseFreedMemory();
