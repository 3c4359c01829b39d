% run_batch and merge_batch: a batch gives the same results bit for bit in
% this process, over worker processes and in shards merged; the workers'
% thread setting; errors named by problem; every refusal.

%!function folder = shard_parts (f, problems, K, varargin)
%!  % the parts of the K shards of a batch, each shard over two workers
%!  folder = tempname ();
%!  for k = 1:K
%!    [r, done] = run_batch (f, problems, 'shard', [k K], 'parts', folder, 'workers', 2, ...
%!                           'progress', false, varargin{:});
%!    assert (find (done(:)).', k:K:numel (problems));
%!    assert (all (cellfun (@isempty, r(! done))));
%!  end
%!endfunction

%!function folder = tempname_part ()
%!  % a batch of 5 problems in 3 shards, whose part 1 is no shard 3 of 7 problems
%!  folder = tempname ();
%!  run_batch (@(x) x, num2cell (1:5), 'shard', [1 3], 'parts', folder, 'workers', 1, 'progress', false);
%!endfunction

%!function save_text (file)
%!  x = 1;
%!  save ('-text', file, 'x');
%!endfunction

%!test
%! % random inputs, a module and a result of several classes: the same on
%! % one worker, on three, in this process and in three shards merged;
%! % problem k runs with seed + k - 1 wherever it runs
%! f = @(n) {mex_bistochastic(rand (n) + randn (n).^2, 1e-12, 30), randn(1, 3), int32(n), 'text'};
%! problems = num2cell ([5 40 8 60 3 25 12]);
%! serial = run_batch (f, problems, 'workers', 1, 'progress', false);
%! assert (size (serial), [1 7]);
%! assert (! isequal (serial{1}{2}, serial{2}{2}));
%! parallel = run_batch (f, problems, 'workers', 3, 'progress', false);
%! assert (parallel, serial);
%! assert (run_batch (f, problems, 'workers', 0, 'progress', false), serial);
%! % weights send the heaviest first; each result still lands in its place
%! assert (run_batch (f, problems, 'workers', 3, 'weights', [problems{:}], 'progress', false), serial);
%! folder = shard_parts (f, problems, 3, 'key', struct ('run', 'a'));
%! [merged, key] = merge_batch (folder);
%! assert (merged, serial);
%! assert (key, struct ('run', 'a'));
%! assert (run_batch (f, problems(3:end), 'seed', 3, 'progress', false), serial(3:end));
%! confirm_recursive_rmdir (false, 'local');
%! rmdir (folder, 's');
%! % the shape of the problems is kept, also through the parts
%! square = reshape (problems(1:6), 2, 3);
%! assert (run_batch (f, square, 'workers', 2, 'progress', false), reshape (serial(1:6), 2, 3));
%! folder = shard_parts (f, square, 4);
%! assert (merge_batch (folder), reshape (serial(1:6), 2, 3));
%! rmdir (folder, 's');

%!test
%! % workers run the modules on one thread; this process keeps its own
%! % GM_THREADS and its generators' state
%! saved = getenv ('GM_THREADS');
%! set_threads ('5');
%! rand ('state', 7);
%! randn ('state', 8);
%! expected = [rand(1, 2), randn(1, 2)];
%! rand ('state', 7);
%! randn ('state', 8);
%! threads = @(x) getenv ('GM_THREADS');
%! assert (run_batch (threads, {1, 2, 3}, 'workers', 3, 'progress', false), {'1', '1', '1'});
%! assert (run_batch (threads, {1, 2}, 'workers', 1, 'progress', false), {'1', '1'});
%! assert (run_batch (threads, {1, 2}, 'workers', 0, 'progress', false), {'5', '5'});
%! assert (getenv ('GM_THREADS'), '5');
%! assert ([rand(1, 2), randn(1, 2)], expected);
%! set_threads (saved);

%!test
%! % an error of fn names the first failed problem and keeps its identifier,
%! % in this process and in the workers; a worker that cannot see a
%! % function says why
%! pick = @(x) [10 20](x);
%! try
%!   pick (3);
%! catch own
%! end
%! for workers = [0 3]
%!   try
%!     run_batch (pick, {1, 2, 3, 4}, 'workers', workers, 'progress', false);
%!     error ('no error raised');
%!   catch err
%!     assert (err.identifier, own.identifier);
%!     assert (err.message, ['run_batch: problem 3: ' own.message]);
%!   end
%! end
%! try
%!   run_batch (@(x) no_such_function_here (x), {1, 2}, 'workers', 2, 'progress', false);
%!   error ('no error raised');
%! catch err
%!   assert (err.identifier, 'Octave:undefined-function');
%!   assert (strfind (err.message, 'run_batch: problem 1: '), 1);
%!   assert (! isempty (strfind (err.message, 'pass a handle @name of a subfunction')));
%! end

%!test
%! % {arguments after fn and problems, message}
%! f = @(x) x;
%! p = {1, 2, 3};
%! known = '(known: workers, seed, shard, parts, key, weights, progress)';
%! shard = 'shard must be [k K] with 1 <= k <= K (shard k of K runs problems k, k + K, ...), got ';
%! cases = {
%!   {'threads', 2},       ['unknown option ''threads'' ' known]
%!   {3, 2},               ['option names are text ' known '; got the double 3 where a name belongs']
%!   {'workers', -1},      'workers must be a count of worker processes (0: in this process), got the double -1'
%!   {'workers', 2.5},     'workers must be a count of worker processes (0: in this process), got the double 2.5'
%!   {'seed', 0.5},        'seed must be an integer, got the double 0.5'
%!   {'shard', [3 2]},     [shard 'a 1 x 2 double array']
%!   {'shard', [0 2]},     [shard 'a 1 x 2 double array']
%!   {'shard', 2},         [shard 'the double 2']
%!   {'parts', 5},         'parts must be the name of a folder, got the double 5'
%!   {'weights', [1 1]},   'weights must hold a nonnegative finite value for each of the 3 problems, got a 1 x 2 double array'
%!   {'weights', [1 -1 1]},'weights must hold a nonnegative finite value for each of the 3 problems, got a 1 x 3 double array'
%!   {'progress', 'yes'},  'progress must be true or false, got the text ''yes'''
%! };
%! for k = 1:rows (cases)
%!   assert_id_error (@() run_batch (f, p, cases{k,1}{:}), 'graph_matching:matching:badOption', ...
%!                    ['run_batch: ' cases{k,2}], cases{k,2});
%! end
%! assert_id_error (@() run_batch (f, p, 'workers'), 'graph_matching:matching:badOption', ...
%!                  ['run_batch: options come as name/value pairs, such as ''workers'', ' ...
%!                   num2str(nproc ()) ': the last one, the text ''workers'', has no value']);
%! assert_id_error (@() run_batch (5, p), 'graph_matching:matching:badInput', ...
%!                  'run_batch: fn must be a function handle (or a function name), got the double 5');
%! assert_id_error (@() run_batch (f, [1 2 3]), 'graph_matching:matching:badInput', ...
%!                  ['run_batch: problems must be a cell array, one problem a cell, got a 1 x 3 double array ' ...
%!                   '(num2cell makes one of an array)']);

%!test
%! % merge_batch refuses a folder that does not hold one whole batch:
%! % {what is done to the parts of a batch in 3 shards, message}
%! f = @(x) x;
%! confirm_recursive_rmdir (false, 'local');
%! part = @(folder, k, K) fullfile (folder, sprintf ('part_%d_of_%d.mat', k, K));
%! other = @(folder, varargin) run_batch (f, num2cell (1:6), 'shard', [1 2], 'parts', folder, ...
%!                                        'workers', 1, 'progress', false, varargin{:});
%! cases = {
%!   @(d) delete (part (d, 2, 3)),             @(d) sprintf ('%s lacks the parts of shards 2 of 3', d)
%!   @(d) delete (fullfile (d, '*.mat')),      @(d) sprintf ('no parts part_k_of_K.mat in %s', d)
%!   @(d) other (d),                           @(d) sprintf ('%s holds parts of batches in 2 and 3 shards; keep the parts of one run only', d)
%!   @(d) copyfile (part (tempname_part (), 1, 3), part (d, 3, 3)), ...
%!                                             @(d) sprintf ('%s does not hold shard 3 of 3 of a batch', part (d, 3, 3))
%!   @(d) save_text (part (d, 2, 3)),          @(d) sprintf ('%s is no part written by run_batch', part (d, 2, 3))
%! };
%! for k = 1:rows (cases)
%!   folder = tempname ();
%!   for s = 1:3
%!     run_batch (f, num2cell (1:7), 'shard', [s 3], 'parts', folder, 'workers', 0, 'progress', false);
%!   end
%!   cases{k,1} (folder);
%!   assert_id_error (@() merge_batch (folder), 'graph_matching:matching:badData', ...
%!                    ['merge_batch: ' cases{k,2}(folder)], sprintf ('case %d', k));
%!   rmdir (folder, 's');
%! end
%! % parts of two batches: other problems, or another key
%! for different = {{num2cell(1:8), []}, {num2cell(1:7), 'b'}}
%!   folder = tempname ();
%!   run_batch (f, num2cell (1:7), 'shard', [1 2], 'parts', folder, 'workers', 1, 'progress', false);
%!   run_batch (f, different{1}{1}, 'shard', [2 2], 'parts', folder, 'workers', 1, 'progress', false, ...
%!              'key', different{1}{2});
%!   try
%!     merge_batch (folder);
%!     error ('no error raised');
%!   catch err
%!     assert (err.identifier, 'graph_matching:matching:badData');
%!     assert (strfind (err.message, 'part_2_of_2.mat is a part of another batch than part_1_of_2.mat'));
%!   end
%!   rmdir (folder, 's');
%! end
%! assert_id_error (@() merge_batch (3), 'graph_matching:matching:badInput', ...
%!                  'merge_batch: folder must be the name of the folder of the parts, got the double 3');
