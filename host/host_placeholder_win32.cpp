// Filled by the host: the saver window and the frame loop.
