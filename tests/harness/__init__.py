"""What the end-to-end tests, the window's and the page's tests and the benchmarks share: the
ways to run the program (tmux, a pty, a window under Xvfb, a browser; its wall clock frozen for
games compared cell for cell), its screens read back into cells, the in-memory console's screen
to compare them with, and the polling and running of a test."""
