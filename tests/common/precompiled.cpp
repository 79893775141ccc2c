// Compiles the headers shared by the tests once per kind of test; the tests
// reuse the result (see TellivanTest.cmake).
