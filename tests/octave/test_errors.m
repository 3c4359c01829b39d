% Assertion convention, forced stops and console printers, through the test gateway.

%!function check_error (expected_msg, varargin)
%!  try
%!    mex_test_gateway (varargin{:});
%!    error ('test:noerror', 'no error raised');
%!  catch err
%!    assert (err.identifier, 'MATLAB:error');
%!    assert (err.message, ['mex_test_gateway: ' expected_msg]);
%!  end
%!endfunction

%!test
%! lines = mex_test_gateway ('check_lines');
%! file = 'tests/gateway/gateway_errors.cpp';
%! check_error (sprintf ("!! Assert 'n<=k' failed on line %d in file '%s'", lines(1), file), 'assert_le', 3, 2);
%! check_error (sprintf ("line %d in file '%s'", lines(2), file), 'error_here');
%! mex_test_gateway ('assert_le', 2, 2);   # a true check passes silently

%!test
%! % stop, checkBounds: {arguments, printed line, stops}; a stop is the "0"
%! % assertion from the library source, raised after the printed line
%! msg0 = "!! Assert '0' failed on line \\d+ in file 'include/mex_util.cpp'";
%! cases = {
%!   {'stop'},               '',                                      true
%!   {'stop', 'halted'},     "halted\n",                              true
%!   {'checkBounds', 3, 3},  "checkBounds failed: val = 3 >= 3\n",    true
%!   {'checkBounds', 7, 3},  "checkBounds failed: val = 7 >= 3\n",    true
%!   {'checkBounds', -1, 0}, "checkBounds failed: val = -1 < 0\n",    true
%!   {'checkBounds', -2, 5}, "checkBounds failed: val = -2 < 0\n",    true
%!   {'checkBounds', 0, 1},  '',                                      false
%!   {'checkBounds', 4, 5},  '',                                      false
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   err = [];
%!   printed = evalc ('try, mex_test_gateway (args{:}); catch err, end');
%!   assert (printed, cases{k,2});
%!   assert (! isempty (err), cases{k,3});
%!   if (cases{k,3})
%!     assert (err.identifier, 'MATLAB:error');
%!     assert (regexp (err.message, ['^mex_test_gateway: ' msg0 '$'], 'once'), 1);
%!   end
%! end

%!test
%! % {arguments, exact console output}
%! cases = {
%!   {'int', 5},                      "? = 5\n"
%!   {'int', -3, 'n'},                "n = -3\n"
%!   {'double', 0.1234567},           "? = 0.123457\n"
%!   {'double', 1e20, 'big'},         "big = 1e+20\n"
%!   {'string', 'hello'},             "hello\n"
%!   {'string', 'v', 'name'},         "name=v\n"
%!   {'string2', 'v', 'name'},        "name = v\n"
%!   {'vector_double', [1.5 2e-4]},   "vector:\n?[0] = 1.5\n?[1] = 0.0002\n"
%!   {'vector_double', []},           "vector:\n"
%!   {'vector_int', [7 -1]},          "vector:\n?[0] = 7\n?[1] = -1\n"
%!   {'vector_vector_int', {[1 2], 3}}, "vector:\n?[0]:?[0][0] = 1 ; ?[0][1] = 2 ; \n?[1]:?[1][0] = 3 ; \n"
%!   {'vector_vector_int', {[], []}}, "vector:\n?[0]:\n?[1]:\n"
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert (evalc ('mex_test_gateway (''disp'', args{:})'), cases{k,2});
%! end

%!test
%! % dispTime: microseconds shown as seconds in %10.5g
%! assert (evalc ('mex_test_gateway (''dispTime'', 1500000)'), "time =        1.5\n");
%! assert (evalc ('mex_test_gateway (''dispTime'', ''array'', [1000000 250000])'), ...
%!         "time[0] =          1\ntime[1] =       0.25\nTOTAL =       1.25\n");
%! assert (evalc ('mex_test_gateway (''dispTime'', ''array'', [])'), "TOTAL =          0\n");
%! t = struct ('zeta', 2000000, 'alpha', 500000);
%! assert (evalc ('mex_test_gateway (''dispTime'', t)'), ...
%!         "timing[alpha] =        0.5\ntiming[zeta] =          2\nTOTAL =        2.5\n");

%!test
%! % debug: console forms print only when on
%! assert (evalc ('mex_test_gateway (''debug'', true, 42)'), "val1 = 42\n");
%! assert (evalc ('mex_test_gateway (''debug'', true, ''double'', 0.12345)'), "val1 = 0.123\n");
%! assert (evalc ('mex_test_gateway (''debug'', false, 42)'), '');
%! assert (evalc ('mex_test_gateway (''debug'', false, ''double'', 1)'), '');

%!test
%! % debug with a name writes to the process's standard output, not the console:
%! % run it in a child Octave and read what the child printed.
%! gw = fileparts (which ('mex_test_gateway'));
%! code = sprintf ("addpath('%s'); mex_test_gateway('debug', true, 17, 'count'); mex_test_gateway('debug', false, 18, 'off');", gw);
%! octave = fullfile (OCTAVE_HOME, 'bin', 'octave-cli');
%! [status, out] = system (sprintf ('"%s" --norc --no-window-system --no-history --quiet --eval "%s"', octave, code));
%! assert (status, 0);
%! assert (strtrim (out), 'count = 17');
%! % the console capture sees nothing of it
%! assert (evalc ('mex_test_gateway (''debug'', true, 17, ''count'')'), '');

%!test
%! % host values converted to int: {value, fits, saturated}
%! cases = [
%!   0                 1   0
%!   2.9               1   2
%!   -2.9              1  -2
%!   2147483647        1   2147483647
%!   2147483647.9      1   2147483647
%!   2147483648        0   2147483647
%!   -2147483648       1  -2147483648
%!   -2147483648.9     1  -2147483648
%!   -2147483649       0  -2147483648
%!   Inf               0   2147483647
%!   -Inf              0  -2147483648
%!   NaN               0   0
%! ];
%! assert (mex_test_gateway ('int_conversions', cases(:,1)), cases(:,2:3));

%!test
%! % a C++ exception thrown inside a module body becomes an error of the host,
%! % and the session goes on: {kind, identifier, message}
%! exception = "^mex_test_gateway: !! Exception '%s' \\(%s\\) in module 'mex_test_gateway'$";
%! cases = {
%!   'length_error',  'MATLAB:error',     sprintf(exception, '.+', 'std::length_error')
%!   'runtime_error', 'MATLAB:error',     sprintf(exception, 'gateway failure', 'std::runtime_error')
%!   'bad_alloc',     'Octave:bad-alloc', '^out of memory'
%! };
%! for k = 1:rows (cases)
%!   err = [];
%!   try
%!     mex_test_gateway ('throw', cases{k,1});
%!   catch err
%!   end
%!   assert (! isempty (err), cases{k,1});
%!   assert (err.identifier, cases{k,2});
%!   assert (! isempty (regexp (err.message, cases{k,3}, 'once')), err.message);
%! end
%! mex_test_gateway ('assert_le', 2, 2);
