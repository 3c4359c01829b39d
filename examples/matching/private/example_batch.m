function runs = example_batch (fn, problems, opts, parts, varargin)
  % RUNS = example_batch (FN, PROBLEMS, OPTS, PARTS, ...): run_batch of an
  % example's PROBLEMS with its options OPTS.workers (empty: every CPU) and
  % OPTS.shard (empty: all problems; else the shard, its part written into
  % the folder PARTS), the progress bar unless OPTS.quiet, and the further
  % run_batch options given; a shard says where its part went.
  args = [{'progress', ~opts.quiet}, varargin];
  if (~isempty (opts.workers))
    args = [args, {'workers', opts.workers}];
  end
  if (~isempty (opts.shard))
    args = [args, {'shard', opts.shard, 'parts', parts}];
  end
  started = tic;
  runs = run_batch (fn, problems, args{:});
  if (~isempty (opts.shard) && ~opts.quiet)
    fprintf ('Shard %d of %d: %d problems in %.0f s, part written into %s\n', opts.shard(1), opts.shard(2), ...
             numel (opts.shard(1):opts.shard(2):numel (problems)), toc (started), parts);
  end
end
