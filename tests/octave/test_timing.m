% Timing counters through the test gateway: the anonymous stopwatch, integer
% and named counters, the report and the reset. The counters are globals of
% the loaded module, so every block starts from a reset.

%!shared g, src, pause_s, near
%! g = @mex_test_gateway;
%! src = 'include/mex_time.cpp';
%! pause_s = 0.2;
%! % a measured interval of about pause_s, loose for a loaded machine
%! near = @(t) t >= 0.8 * pause_s && t < pause_s + 2;

%!function reset_timer ()
%!  mex_test_gateway ('resetTimer');
%!  mex_test_gateway ('timer_set', struct ('factor', 1, 'is_dispTimer', true));
%!endfunction

%!test
%! % toc(i) tests i against each vector in turn, as unsigned
%! reset_timer ();
%! g ('tic_initialize', 3);
%! assert_mex_error (@() g ('toc', 3), 's<timeCounter_vec.size()', src, 'toc(3)');
%! assert_mex_error (@() g ('toc', -1), 's<timeCounter_vec.size()', src, 'toc(-1)');
%! % {lengths of vec, nb, aux; failed test} for toc(3)
%! cases = {
%!   [5 3 5], 's<timeCounter_vec_nb.size()'
%!   [5 5 3], 's<timeCounter_vec_aux.size()'
%! };
%! for k = 1:rows (cases)
%!   len = cases{k,1};
%!   g ('timer_set', struct ('vec', zeros (1, len(1)), 'nb', zeros (1, len(2)), 'aux', zeros (1, len(3))));
%!   assert_mex_error (@() g ('toc', 3), cases{k,2}, src, sprintf ('case %d', k));
%! end

%!test
%! % a stop without a start measures from time 0
%! reset_timer ();
%! g ('tic_initialize', 3);
%! g ('toc', 2);
%! s = g ('timer_state');
%! assert (abs (s.vec(3) - time ()) < 5 && isequal (s.nb, [0; 0; 1]));

%!test
%! % negative counts and counters are refused before any vector is touched
%! reset_timer ();
%! assert_mex_error (@() g ('tic_initialize', -1), 'n>=0', src, 'tic_initialize');
%! assert_mex_error (@() g ('tic', -1), 'i>=0', src, 'tic');
%! assert_mex_error (@() g ('tic2', -1), 'i>=0', src, 'tic2');

%!test
%! % tic(i) grows the counters to cover i; tic_initialize sets their length,
%! % new entries 0, and leaves the open flags alone
%! reset_timer ();
%! g ('tic', 4);
%! s = g ('timer_state');
%! assert_same (cellfun (@numel, {s.vec, s.aux, s.nb, s.parity}), [5 5 5 0], 'tic(4)');
%! assert (abs (s.aux(5) - time ()) < 5);
%! g ('tic2', 1);
%! g ('timer_set', struct ('vec', [1 2], 'aux', [3 4], 'nb', [5 6]));
%! g ('tic_initialize', 4);
%! s = g ('timer_state');
%! assert_same ({s.vec, s.aux, s.nb, numel(s.parity)}, {[1; 2; 0; 0], [3; 4; 0; 0], [5; 6; 0; 0], 2}, 'grow');
%! g ('tic_initialize', 1);
%! s = g ('timer_state');
%! assert_same ({s.vec, s.aux, s.nb, numel(s.parity)}, {1, 3, 5, 2}, 'shrink');

%!test
%! % integer counters accumulate intervals; tic0/toc0 on existing counters
%! reset_timer ();
%! g ('tic', 1);
%! pause (pause_s);
%! g ('toc', 1);
%! g ('tic0', 1);
%! g ('toc0', 1);
%! s = g ('timer_state');
%! assert (near (s.vec(2)) && isequal (s.nb, [0; 2]), 'vec %g, nb %s', s.vec(2), mat2str (s.nb));

%!test
%! % tic2 opens on one call and closes on the next; its flags cover i even
%! % when the counters already do
%! reset_timer ();
%! g ('tic_initialize', 8);
%! g ('tic2', 5);
%! s = g ('timer_state');
%! assert_same ({numel(s.vec), s.parity}, {8, [false(5, 1); true]}, 'opened');
%! pause (pause_s);
%! g ('tic2', 5);
%! s = g ('timer_state');
%! assert (near (s.vec(6)) && s.nb(6) == 1 && ! s.parity(6));
%! g ('tic2', 5);
%! t = s.vec(6);
%! s = g ('timer_state');
%! assert (s.parity(6) && s.nb(6) == 1 && s.vec(6) == t && abs (s.aux(6) - time ()) < 5);
%! g ('tic2', 9);
%! s = g ('timer_state');
%! assert_same (cellfun (@numel, {s.vec, s.aux, s.nb, s.parity}), [10 10 10 10], 'tic2(9)');

%!test
%! % the anonymous stopwatch prints the elapsed time, scaled by the factor
%! reset_timer ();
%! for factor = [1 1000]
%!   g ('timer_set', struct ('factor', factor));
%!   g ('tic');
%!   pause (pause_s);
%!   out = evalc ('g (''toc'')');
%!   t = regexp (out, '^Elapsed time \(in C\) is = ([ 0-9.e+-]{10,})\n$', 'tokens', 'once');
%!   assert (! isempty (t) && near (str2double (t{1}) / factor), 'factor %g: %s', factor, out);
%! end

%!test
%! % named counters; a stop of a name never started measures from time 0
%! reset_timer ();
%! g ('tic', 'a');
%! pause (pause_s);
%! g ('toc', 'a');
%! g ('toc', 'never');
%! s = g ('timer_state');
%! assert_same ({s.map.names, s.map_nb.names, s.map_nb.values}, {{'a'; 'never'}, {'a'; 'never'}, [1; 1]}, 'names');
%! assert (near (s.map.values(1)) && abs (s.map.values(2) - time ()) < 5);
%! assert_same ({s.map_aux.names, s.map_aux.values(2)}, {{'a'; 'never'}, 0}, 'start of never');

%!test
%! % dispTimer: named counters with their names padded to the longest, then
%! % the integer counters with intervals, aligned with the quoted names
%! reset_timer ();
%! g ('timer_set', struct ('names', {{'longname', 'ab'}}, 'totals', [2 1.5], 'counts', [4 3], ...
%!                         'vec', [0.5 0 2], 'nb', [2 0 1]));
%! assert (evalc ('g (''dispTimer'')'), [
%!   "timing[\"ab      \"] =        1.5            3 iter *        0.5 /iter\n" ...
%!   "timing[\"longname\"] =          2            4 iter *        0.5 /iter\n" ...
%!   "timing[0         ] =        0.5            2 iter *       0.25 /iter\n" ...
%!   "timing[2         ] =          2            1 iter *          2 /iter\n"]);
%! g ('timer_set', struct ('factor', 10));
%! assert (evalc ('g (''dispTimer'')'), [
%!   "timing[\"ab      \"] =         15            3 iter *          5 /iter\n" ...
%!   "timing[\"longname\"] =         20            4 iter *          5 /iter\n" ...
%!   "timing[0         ] =          5            2 iter *        2.5 /iter\n" ...
%!   "timing[2         ] =         20            1 iter *         20 /iter\n"]);
%! g ('timer_set', struct ('is_dispTimer', false));
%! assert (evalc ('g (''dispTimer'')'), '');

%!test
%! % only integer counters: a field width of 2; nothing at all: no lines
%! reset_timer ();
%! assert (evalc ('g (''dispTimer'')'), '');
%! g ('timer_set', struct ('vec', [0 1234.5], 'nb', [0 7]));
%! assert (evalc ('g (''dispTimer'')'), "timing[1 ] =   1.23e+03            7 iter *        176 /iter\n");

%!test
%! % resetTimer empties every counter and zeroes the stopwatch
%! g ('tic');
%! g ('tic', 3);
%! g ('tic2', 2);
%! g ('tic', 'x');
%! g ('toc', 'x');
%! g ('resetTimer');
%! s = g ('timer_state');
%! assert_same ({s.timeCounter, s.vec, s.aux, s.nb, s.parity, s.map.names, s.map_aux.names, s.map_nb.names}, ...
%!              {0, zeros(0,1), zeros(0,1), zeros(0,1), zeros(0,1), cell(0,1), cell(0,1), cell(0,1)}, 'reset');

%!test
%! % compute_time reads the time-of-day clock in seconds
%! t0 = g ('compute_time');
%! pause (pause_s);
%! t1 = g ('compute_time');
%! assert (abs (t0 - time ()) < 5 && near (t1 - t0));
