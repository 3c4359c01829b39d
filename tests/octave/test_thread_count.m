% The thread count of the threaded passes follows the CPUs the process may
% run on (its affinity mask, as taskset sets it), capped by GM_THREADS.

%!function cpus = allowed_cpus ()
%!  % The CPUs this process may run on, from the kernel's list ("0-3,8").
%!  status = fileread ('/proc/self/status');
%!  list = regexp (status, 'Cpus_allowed_list:\s*(\S+)', 'tokens', 'once'){1};
%!  cpus = [];
%!  for part = strsplit (list, ',')
%!    bounds = str2double (strsplit (part{1}, '-'));
%!    cpus = [cpus, bounds(1):bounds(end)];
%!  end
%!endfunction

%!function n = threads_under (cpus, cap)
%!  % mex_test_gateway('max_threads') in a child Octave under taskset -c cpus.
%!  gw = fileparts (which ('mex_test_gateway'));
%!  octave = fullfile (OCTAVE_HOME, 'bin', 'octave-cli');
%!  list = strjoin (arrayfun (@num2str, cpus, 'UniformOutput', false), ',');
%!  if (isempty (cap))
%!    env = 'env -u GM_THREADS';
%!  else
%!    env = ['env GM_THREADS=' cap];
%!  end
%!  [status, out] = system (sprintf ('%s taskset -c %s "%s" --norc --no-window-system --no-history --quiet --eval "addpath(''%s''); disp(mex_test_gateway(''max_threads''))"', ...
%!                                   env, list, octave, gw));
%!  assert (status, 0, out);
%!  n = str2double (out);
%!endfunction

%!test
%! % {CPUs allowed, GM_THREADS, threads}
%! cpus = allowed_cpus ();
%! if (numel (cpus) < 2)
%!   warning ('test_thread_count: one CPU allowed; only the one-CPU mask is checked');
%!   assert (threads_under (cpus(1), ''), 1);
%!   return;
%! end
%! cases = {
%!   cpus(1),    '',    1
%!   cpus(1:2),  '',    2
%!   cpus(1:2),  '1',   1
%!   cpus(1:2),  '8',   2
%!   cpus,       '',    min(numel(cpus), 256)
%! };
%! for k = 1:rows (cases)
%!   assert (threads_under (cases{k,1}, cases{k,2}), cases{k,3});
%! end
